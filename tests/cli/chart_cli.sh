#!/usr/bin/env bash
# protocol --chart as a user runs it at a terminal, without any display: a PNG of the size
# asked for, a PDF of one page, and refusals that write nothing.
# Usage: chart_cli.sh PROTOCOL DATA_DIR
set -uo pipefail
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The width and height stored in a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

"$program" --chart "$data/golden_201803_042.csv" --output month.png --size 1200x800 2>err || fail "png: exit $?: $(cat err)"
[ "$(png_size month.png)" = "1200x800" ] || fail "png size $(png_size month.png)"
# Exactly the size asked for, down to the smallest the page holds; below it a refusal naming the range.
"$program" --chart "$data/golden_201803_042.csv" --output small.png --size 800x500 2>err || fail "800x500: exit $?: $(cat err)"
[ "$(png_size small.png)" = "800x500" ] || fail "800x500 gave $(png_size small.png)"
"$program" --chart "$data/golden_201803_042.csv" --output tiny.png --size 639x400 2>err
[ $? -eq 2 ] && grep -q "od 640x400 do 10000x10000" err || fail "639x400: $(cat err)"
[ ! -e tiny.png ] || fail "a refused size left a picture"
"$program" --chart "$data/golden_201803_042.csv" --output default.png 2>err || fail "default png: exit $?"
[ "$(png_size default.png)" = "1600x1000" ] || fail "default png size $(png_size default.png)"
"$program" --chart "$data/golden_201803_042.csv" --output month.pdf 2>err || fail "pdf: exit $?: $(cat err)"
pdfinfo month.pdf | grep -Eq '^Pages: +1$' || fail "pdf is not one page: $(pdfinfo month.pdf 2>&1 | grep Pages)"
# The chart's texts are in the program's sans face, never a monospaced default.
pdffonts month.pdf | grep -q LiberationSans || fail "pdf fonts: $(pdffonts month.pdf)"
pdffonts month.pdf | grep -qi mono && fail "a monospaced face in the pdf: $(pdffonts month.pdf)"
# The PDF has the PNG's legend, calendar and counts.
pdftotext -layout month.pdf month.txt
for text in "průměr r = 12,7" "Den" "pozorováno" "nepozorováno" "Pozorovacích dnů: 3" "Graf – 03/2018, stanice 042"; do
  grep -qF "$text" month.txt || fail "the pdf lacks \"$text\""
done

# The butterfly diagram of a folder's group tables, without a display; a table that does not
# read is named and the rest drawn (exit 1).
mkdir -p network/202403_042_kresby network/202404_042_kresby
printf 'den;U;T;skupina;X;Y;B;L;CMD;polokoule;z\xf3na;skvrn;t\xf8\xedda\r\n3;9;30;1;0,2000;0,3000;;;;;;7;\r\n' \
  > network/202403_042_kresby/skupiny.csv
"$program" --butterfly network --output motyl.png --size 1000x700 2>err || fail "butterfly: exit $?: $(cat err)"
[ "$(png_size motyl.png)" = "1000x700" ] || fail "butterfly size $(png_size motyl.png)"
printf 'den;U\r\n' > network/202404_042_kresby/skupiny.csv
"$program" --butterfly network --output motyl.pdf 2>err
[ $? -eq 1 ] && grep -q "202404_042_kresby/skupiny.csv: Řádek 1: chybí hlavička" err || fail "butterfly skip: $(cat err)"
pdftotext motyl.pdf - | grep -q "skupiny (1)" || fail "the butterfly pdf lacks its legend"
"$program" --butterfly network --output motyl.gif 2>err
[ $? -eq 2 ] && grep -q "přípona musí být .png nebo .pdf" err || fail "butterfly gif: $(cat err)"

# The "=" form of the options, as QCommandLineParser accepts it.
"$program" --chart="$data/golden_201803_042.csv" --output=eq.png --size=1200x800 2>err || fail "= form: exit $?: $(cat err)"
[ "$(png_size eq.png)" = "1200x800" ] || fail "= form png size $(png_size eq.png)"
# A picture is never written over its protocol, even through a link named .png.
cp "$data/golden_201803_042.csv" protocol.csv
ln -s protocol.csv same.png
"$program" --chart protocol.csv --output same.png 2>err
[ $? -eq 2 ] && grep -q "Výstup je jedním ze vstupních souborů" err || fail "output is input: $(cat err)"
cmp -s protocol.csv "$data/golden_201803_042.csv" || fail "the protocol was changed"
rm same.png protocol.csv

"$program" --chart "$data/golden_201803_042.csv" --output month.gif 2>err
[ $? -eq 2 ] || fail "gif: expected exit 2"
grep -q "přípona musí být .png nebo .pdf" err || fail "gif message: $(cat err)"
"$program" --chart missing.csv --output x.png 2>err
[ $? -eq 2 ] || fail "missing protocol: expected exit 2"
grep -q "soubor neexistuje" err || fail "missing protocol message: $(cat err)"
"$program" --chart "$data/golden_201803_042.csv" --output no/such/folder/x.png 2>err
[ $? -eq 2 ] || fail "unwritable output: expected exit 2"
grep -q "nelze uložit" err || fail "unwritable output message: $(cat err)"
"$program" --chart "$data/golden_201803_042.csv" --output x.png --size 10x10 2>err
[ $? -eq 2 ] || fail "bad size: expected exit 2"
[ ! -e month.gif ] && [ ! -e x.png ] || fail "a refused command left a file"
ls -a | grep -q '\.tmp\|~' && fail "a temporary file was left: $(ls -a)"

[ "$failures" -eq 0 ] && echo "All chart command checks passed."
exit "$failures"

#!/usr/bin/env bash
# protocol --archive as a user runs it at a terminal: the exact bytes of the CSV for the
# fixture folder, the skipped files on standard error, and refusals that write nothing,
# also under a file-size limit (the program must fail the write, not die of SIGXFSZ).
# Usage: archive_cli.sh PROTOCOL DATA_DIR
set -uo pipefail
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data/archive" "$work/folder"
cd "$work"
touch -d "2024-03-01 10:00" folder/202401_ABC.csv  # the older of two names differing in case
touch -d "2024-03-02 10:00" folder/202401_abc.csv
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

printf 'stanice;rok;m\xecs\xedc;dny;procento;r;g;f;rc;rS;rJ;bez skvrn;soubor\r\n%s\r\n%s\r\n%s\r\n%s\r\n' \
  '001;2024;1;5;16,1;15,0;1,2;3,0;11,0;11,0;14,0;2;202401_001.csv' \
  '042;2024;1;2;6,5;0,0;0,0;0,0;;;;2;202401_042.csv' \
  '042;2024;2;2;6,9;16,5;1,5;1,5;;;;0;202402_042.csv' \
  'abc;2024;1;1;3,2;11,0;1,0;1,0;;;;0;202401_abc.csv' >expected.csv

"$program" --archive folder --output table.csv 2>err
rc=$?
[ $rc -eq 1 ] || fail "archive with skipped files: exit $rc, expected 1"
cmp -s table.csv expected.csv || { fail "CSV bytes differ"; diff <(od -c expected.csv) <(od -c table.csv) | head; }
grep -q '^202401_ABC.csv: Stejná stanice a měsíc jako „202401_abc.csv“' err || fail "conflict not reported: $(cat err)"
grep -q "^202402_001.csv: '1.5' is not a valid integer value" err || fail "broken file not reported: $(cat err)"

mkdir clean && cp folder/202401_001.csv clean/
"$program" --archive clean --output clean.csv 2>err
[ $? -eq 0 ] || fail "clean folder: expected exit 0"
[ ! -s err ] || fail "clean folder wrote to standard error: $(cat err)"

"$program" --archive no-such-folder --output x.csv 2>err
[ $? -eq 2 ] || fail "missing folder: expected exit 2"
grep -q "nelze přečíst" err || fail "missing folder message: $(cat err)"
"$program" --archive folder --output no/such/dir/x.csv 2>err
[ $? -eq 2 ] || fail "unwritable output: expected exit 2"

# A file-size limit: the write fails with a message and exit 2; the old table stays whole.
cp expected.csv limited.csv
prlimit --fsize=100 "$program" --archive folder --output limited.csv 2>err
rc=$?
[ $rc -eq 2 ] || fail "file-size limit: exit $rc, expected 2 (153 would be death by SIGXFSZ)"
grep -q "soubor by překročil povolenou velikost" err || fail "file-size limit message: $(cat err)"
cmp -s limited.csv expected.csv || fail "the old table was changed"
[ -z "$(ls -a | grep -v -E '^(\.|\.\.|folder|clean|expected.csv|table.csv|clean.csv|limited.csv|err)$')" ] ||
  fail "files left behind: $(ls -a)"

[ "$failures" -eq 0 ] && echo "All archive command checks passed."
exit "$failures"

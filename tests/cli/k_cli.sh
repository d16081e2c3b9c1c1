#!/usr/bin/env bash
# protocol --k as a user runs it at a terminal: the exact line, and exit statuses 0, 1 and 2.
# The international numbers are synthetic lines in the SILSO daily layout, never copied data.
# Usage: k_cli.sh PROTOCOL DATA_DIR
set -uo pipefail
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
protocol="$data/archive/202401_001.csv"  # r = 25, 0, 13, 0, 37 on days 1 to 5
printf '2024;01;01;2024.001;  20; 1.0; 30;1\n2024;01;02;2024.004;   5; 1.0; 30;1\n2024;01;03;2024.007; 10.4; 1.0; 30;1\n2024;01;04;2024.010;  -1;-1.0;  0;1\n2024;01;05;2024.012; 29.6; 1.0; 30;0\n' >daily.csv
printf '2024;01;2024.042;  120.1; 15.0; 900;1\n' >monthly.csv

out=$("$program" --k "$protocol" --silso daily.csv 2>err); rc=$?
[ $rc -eq 0 ] && [ "$out" = "k=0,800 n=3 sigma=0,000 kLS=0,800" ] || fail "k: exit $rc, '$out' $(cat err)"
head -n 3 daily.csv >few.csv
out=$("$program" --k "$protocol" --silso few.csv 2>err); rc=$?
[ $rc -eq 1 ] && [ "$out" = "málo společných dnů (n=2)" ] || fail "few days: exit $rc, '$out'"
"$program" --k "$protocol" --silso monthly.csv >/dev/null 2>err; rc=$?
[ $rc -eq 2 ] && grep -q "k potřebuje denní data SILSO" err || fail "monthly file: exit $rc, $(cat err)"
"$program" --k missing.csv --silso daily.csv >/dev/null 2>err; rc=$?
[ $rc -eq 2 ] && grep -q "soubor neexistuje" err || fail "missing protocol: exit $rc, $(cat err)"
"$program" --k "$protocol" >/dev/null 2>err; rc=$?
[ $rc -eq 2 ] || fail "no --silso: exit $rc"

[ "$failures" -eq 0 ] && echo "All k command checks passed."
exit "$failures"

#!/usr/bin/env bash
# protocol --check as a user runs it at a terminal: exact lines, exit statuses 0, 1 and 2.
# Usage: check_cli.sh PROTOCOL DATA_DIR VERSION
set -uo pipefail
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$data/check_clean.csv" clean.csv
cp "$data/check_findings.csv" findings.csv
failures=0
expect() {  # expect NAME STATUS EXPECTED_STDOUT EXPECTED_STDERR_PART -- ARGS...
  local name=$1 status=$2 stdout=$3 stderr=$4
  shift 5
  local out err rc
  out=$("$program" "$@" 2>"$work/err")
  rc=$?
  err=$(cat "$work/err")
  if [ "$rc" != "$status" ]; then echo "FAIL $name: exit $rc, expected $status"; failures=$((failures + 1)); fi
  if [ "$out" != "$stdout" ]; then
    echo "FAIL $name: standard output differs"; diff <(echo "$stdout") <(echo "$out")
    failures=$((failures + 1))
  fi
  if [ -n "$stderr" ] && [[ "$err" != *"$stderr"* ]]; then
    echo "FAIL $name: standard error lacks '$stderr': $err"; failures=$((failures + 1))
  fi
  if [ -z "$stderr" ] && [ -n "$err" ]; then echo "FAIL $name: unexpected standard error: $err"; failures=$((failures + 1)); fi
}

findings='findings.csv:2:r: r = 14, ale 10·g + f = 10·1 + 3 = 13.
findings.csv:3:U: Chybí hodina pozorování U: hodnoty dne se do součtů nezapočítají.
findings.csv:30:U: Den 30 měsíc nemá (má 28 dní): hodnoty v tomto řádku se při opravě protokolu ztratí.'

expect "clean protocol" 0 "" "" -- --check clean.csv
expect "findings, in file order" 1 "$findings" "" -- --check clean.csv findings.csv
expect "unreadable file among others" 2 "$findings" "missing.csv: Soubor „missing.csv“ nelze přečíst: soubor neexistuje." \
  -- --check missing.csv findings.csv
expect "no file" 2 "" "--check potřebuje aspoň jeden soubor" -- --check
expect "unknown option" 2 "" "Neznámá volba" -- --nonsense
expect "version" 0 "protocol $3" "" -- --version
help=$("$program" --help)
[[ "$help" == *"--check"*"Zkontroluje zadané protokoly"* ]] || { echo "FAIL help: $help"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "All command-line checks passed."
exit "$failures"

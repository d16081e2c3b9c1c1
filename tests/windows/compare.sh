#!/usr/bin/env bash
# The Windows program under Wine answers as the Linux program does: --version, --check of
# the fixtures, --archive of the fixture folder (the CSV byte for byte) and --chart. Line
# ends of the console aside.
# Usage: compare.sh LINUX_PROGRAM WINDOWS_PROGRAM DATA_DIR
set -uo pipefail
linux=$1 windows=$2 data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
cp -r "$data/archive" "$data/check_findings.csv" "$data/check_clean.csv" "$data/golden_201803_042.csv" "$work/"
cd "$work"

# Runs both programs with the same arguments; compares exit codes, output and messages.
same() {
  local name=$1
  shift
  "$linux" "$@" >linux.out 2>linux.err
  local linux_status=$?
  wine "$windows" "$@" >windows.out 2>windows.err
  local windows_status=$?
  sed -i 's/\r$//' windows.out windows.err
  # The usage line names the program as it was started: a Linux path or a Windows one.
  sed -i 's/^\(Použití: \)[^ ]*/\1protocol/' linux.out windows.out
  [ "$linux_status" = "$windows_status" ] || fail "$name: exit $linux_status on Linux, $windows_status under Wine"
  cmp -s linux.out windows.out || fail "$name: output differs: $(diff linux.out windows.out | head -n 5)"
  cmp -s linux.err windows.err || fail "$name: messages differ: $(diff linux.err windows.err | head -n 5)"
}

same "--version" --version
same "--help" --help
same "--check with findings" --check check_findings.csv
same "--check clean" --check check_clean.csv golden_201803_042.csv
same "--check of a missing file" --check chybi.csv
same "a bad option" --check check_clean.csv --size 2x2

"$linux" --archive archive --output linux.csv >/dev/null 2>&1
wine "$windows" --archive archive --output windows.csv >/dev/null 2>&1
cmp -s linux.csv windows.csv || fail "--archive: the CSVs differ: $(cmp linux.csv windows.csv)"

wine "$windows" --chart golden_201803_042.csv --output month.png --size 800x500 2>err.txt ||
  fail "--chart: exit $?: $(cat err.txt)"
[ "$(od -An -tu1 -j16 -N8 month.png | awk '{print $3*256+$4 "x" $7*256+$8}')" = "800x500" ] ||
  fail "--chart: not an 800x500 PNG"

[ "$failures" -eq 0 ] && echo "The Windows program answers as the Linux one."
exit "$failures"

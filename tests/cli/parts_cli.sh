#!/usr/bin/env bash
# The program's parts as the system loads them: the program itself needs Qt Core alone, the
# window part carries widgets but not CUPS (loaded at the first print), and a program whose
# window part is missing still runs its commands and says in Czech why no window opens.
# Usage: parts_cli.sh PROTOCOL WINDOW_MODULE DATA_DIR
set -uo pipefail
program=$1
module=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

libraries=$(ldd "$program")
echo "$libraries" | grep -q libQt6Core || fail "the program does not link Qt Core: $libraries"
for library in libQt6Gui libQt6Widgets libQt6PrintSupport libcups; do
  echo "$libraries" | grep -q "$library" && fail "the program links $library"
done
ldd "$module" | grep -q libQt6Widgets || fail "the window part lacks Qt Widgets"
ldd "$module" | grep -q libcups && fail "the window part links libcups at start"

# The program alone, without its window part.
cp "$program" "$work/protocol"
cd "$work"
./protocol --version >out 2>err || fail "--version without the window part: exit $?: $(cat err)"
LC_ALL=C.UTF-8 ./protocol --check "$data/golden_201803_042.csv" >out 2>err
[ $? -le 1 ] || fail "--check without the window part: $(cat err)"
unset DISPLAY WAYLAND_DISPLAY
LC_ALL=C.UTF-8 ./protocol >out 2>err
[ $? -eq 2 ] || fail "a missing window part: exit $?"
grep -q "Okno programu nelze otevřít: chybí jeho část protocol-window.so" err || fail "a missing window part: $(cat err)"
LC_ALL=C.UTF-8 ./protocol --chart "$data/golden_201803_042.csv" --output month.png >out 2>err
[ $? -eq 2 ] && [ ! -e month.png ] || fail "--chart without the window part: $(cat err)"

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))

#!/usr/bin/env bash
# The installer under Wine: a silent install puts the program, its licence and the
# Start-menu entry in place and registers the uninstaller; the installed program answers;
# the silent uninstall removes all of it and leaves a protocol in the program's folder.
# Usage: installer.sh SETUP.exe   (with WINEPREFIX set to a prefix of the tests' own)
set -uo pipefail
setup=$1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
drive="$WINEPREFIX/drive_c"
dir="$drive/Program Files/Protokol"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Protokol"

wine "$setup" /S || fail "the installer exited with $?"
wineserver -w
for f in protocol.exe protocol.com LICENSE.txt CTIMNE.txt uninstall.exe; do
  [ -f "$dir/$f" ] || fail "not installed: $f"
done
[ -f "$menu/Protokol.lnk" ] || fail "no Start-menu entry in $menu"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Protokol' /v DisplayName 2>/dev/null |
  grep -q "Protokol" || fail "the uninstaller is not registered"
wine "$dir/protocol.exe" --version 2>/dev/null | grep -q "^protocol " || fail "the installed program does not answer"

# A protocol the user saved beside the program stays when it is uninstalled.
cp "$(dirname "$0")/../data/golden_201803_042.csv" "$dir/201803_042.csv"
wine "$dir/uninstall.exe" /S || fail "the uninstaller exited with $?"
wineserver -w
sleep 2  # the uninstaller finishes from a copy of itself
[ ! -e "$dir/protocol.exe" ] || fail "the program is still installed"
[ ! -e "$menu/Protokol.lnk" ] || fail "the Start-menu entry is still there"
[ -f "$dir/201803_042.csv" ] || fail "the uninstaller removed a protocol"
rm -rf "$dir"

[ "$failures" -eq 0 ] && echo "The installer installs and uninstalls."
exit "$failures"

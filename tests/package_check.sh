#!/usr/bin/env bash
# The Debian package as a station would install it: lintian finds no error, the metainfo and
# the desktop entry validate, and the program unpacked from the package prints its version
# and checks a protocol. Usage: package_check.sh PACKAGE.deb DATA_DIR
set -euo pipefail
deb=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
lintian --allow-root --fail-on error "$deb"
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/cz.protokol.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/cz.protokol.desktop"
version=$("$root/usr/bin/protocol" --version)
[ "$version" = "protocol $(dpkg-deb -f "$deb" Version)" ] || { echo "unexpected version: $version"; exit 1; }
rc=0
"$root/usr/bin/protocol" --check "$data/check_findings.csv" >"$root/check.txt" || rc=$?
[ "$rc" -eq 1 ] && [ "$(wc -l <"$root/check.txt")" -eq 3 ] || { echo "--check gave $rc: $(cat "$root/check.txt")"; exit 1; }
zcat "$root/usr/share/man/man1/protocol.1.gz" | grep -q 'archive' || { echo "the manual page lacks --archive"; exit 1; }
echo "The package passed: $(basename "$deb")"

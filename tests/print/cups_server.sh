#!/usr/bin/env bash
# Runs a command beside a CUPS server of its own: configuration, spool, logs and socket in a
# temporary folder, CUPS_SERVER pointing at its socket, the machine's own queues and default
# printer never touched. The server is stopped by its process id when the command ends.
# Usage: cups_server.sh COMMAND [ARGS...]    (exit 77, "skipped", where cupsd is missing)
set -euo pipefail
command -v cupsd >/dev/null || { echo "cupsd is not installed"; exit 77; }
base=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$base"
}
trap cleanup EXIT
mkdir -p "$base"/{etc,spool,cache,state,tmp,log,out,serverbin/backend}
# The server's programs are the system's, but for one backend of its own: "capture" writes
# each job, exactly as it reached the printer, into the out folder.
for part in daemon filter notifier monitor cgi-bin; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$base/serverbin/$part"
done
cat >"$base/serverbin/backend/capture" <<'BACKEND'
#!/bin/sh
# CUPS backend: with no arguments it describes itself; otherwise it copies the job (its file,
# or standard input) to the folder of its device URI, capture:/FOLDER.
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Job capture"'; exit 0; fi
folder=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$folder/job-$1.out" || exit 1
exit 0
BACKEND
chmod 755 "$base/serverbin/backend/capture"
chmod 755 "$base"
chmod 1777 "$base/out" "$base/tmp"
cat >"$base/etc/cups-files.conf" <<CONF
ServerRoot $base/etc
RequestRoot $base/spool
CacheDir $base/cache
StateDir $base/state
TempDir $base/tmp
ErrorLog $base/log/error_log
AccessLog $base/log/access_log
PageLog $base/log/page_log
ServerBin $base/serverbin
DataDir /usr/share/cups
Printcap $base/printcap
CONF
cat >"$base/etc/cupsd.conf" <<CONF
Listen $base/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cupsd -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" &
pid=$!
for _ in $(seq 100); do [ -S "$base/cups.sock" ] && break; sleep 0.1; done
[ -S "$base/cups.sock" ] || { echo "cupsd did not start"; cat "$base/log/error_log" 2>/dev/null; exit 1; }
export CUPS_SERVER="$base/cups.sock" PRINT_OUT="$base/out"
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || { echo "--- cupsd error log ---"; tail -n 30 "$base/log/error_log" 2>/dev/null || true; }
exit "$status"

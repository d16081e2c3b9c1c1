#!/usr/bin/env bash
# Start-up of the program to its first mapped window against a bare Qt Widgets window,
# alternating in one run under one Xvfb. Prints medians and ratios.
# Usage: bench/startup.sh <build dir> [runs] [program]   (run inside xvfb-run, or it starts one;
# program: another build of protocol to measure, the build dir's by default)
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
build=$(cd "$1" && pwd)
runs=${2:-15}
program=$(realpath "${3:-$build/src/protocol}")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # an empty data directory
# One probe, tried again if the display was not ready for it.
probe() {
  for _ in 1 2 3; do
    "$build/bench/startup_probe" "$1" && return 0
    sleep 0.5
  done
  return 1
}
for ((i = 0; i < runs; i++)); do
  probe "$build/bench/bare_window" >>bare.txt
  probe "$build/bench/text_window" >>text.txt
  probe "$program" >>protocol.txt
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{v[NR]=$k} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
tt=$(median text.txt 1); tm=$(median text.txt 2)
bt=$(median bare.txt 1); pt=$(median protocol.txt 1)
bm=$(median bare.txt 2); pm=$(median protocol.txt 2)
echo "start-up to mapped window, median of $runs: bare ${bt} ms, protocol ${pt} ms, ratio $(awk -v a="$pt" -v b="$bt" 'BEGIN{printf "%.2f", a/b}')"
echo "  one label and one edit field: ${tt} ms (ratio $(awk -v a="$tt" -v b="$bt" 'BEGIN{printf "%.2f", a/b}')), ${tm} KiB"
echo "peak memory then, median of $runs: bare ${bm} KiB, protocol ${pm} KiB, ratio $(awk -v a="$pm" -v b="$bm" 'BEGIN{printf "%.2f", a/b}')"

"""protocol --scan on a scanned sheet against the same steps in scikit-image (scan_reference.py:
threshold, connected components, grouping; goal: at least twice as fast) and against djpeg
decoding the JPEG alone (goal: within five times its time), as whole processes, paired and
alternated (see paired.py). Usage: scan_speed.py PROTOCOL SCAN.jpg [--pairs N]"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paired  # noqa: E402

PYTHON = "/usr/bin/python3"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("scan")
    parser.add_argument("--pairs", type=int, default=11)
    args = parser.parse_args()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    first = subprocess.run([args.program, "--scan", args.scan], capture_output=True, text=True, env=env)
    disk = re.search(r"disk: x=([\d,]+) y=([\d,]+) r=([\d,]+)", first.stdout)
    if not disk:
        raise SystemExit("protocol --scan found no disk: " + first.stderr)
    x, y, r = (value.replace(",", ".") for value in disk.groups())
    ours = [args.program, "--scan", args.scan]
    peer = [PYTHON, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scan_reference.py"), args.scan, x, y, r]
    decode = ["djpeg", "-grayscale", "-outfile", os.devnull, args.scan]
    a, b = paired.pairs(lambda: paired.run(ours, env=env), lambda: paired.run(peer), args.pairs)
    ok = paired.report("--scan of a 3307 x 2338 sheet", "protocol --scan", "scan_reference.py (scikit-image)",
                       [q["ms"] / p["ms"] for p, q in zip(a, b)], 2.0, True,
                       program_values=[p["ms"] for p in a], peer_values=[q["ms"] for q in b])
    a, b = paired.pairs(lambda: paired.run(ours, env=env), lambda: paired.run(decode), args.pairs)
    ok &= paired.report("--scan against decoding the JPEG alone", "protocol --scan", "djpeg",
                        [p["ms"] / q["ms"] for p, q in zip(a, b)], 5.0, False,
                        program_values=[p["ms"] for p in a], peer_values=[q["ms"] for q in b])
    reference = subprocess.run(peer, capture_output=True, text=True).stdout.split()
    print("  protocol --scan: %s; scikit-image: %s spots in %s groups" %
          (first.stdout.strip().splitlines()[-1], reference[0], reference[1]))
    return ok


if __name__ == "__main__":
    main()

"""The program's figures as whole processes against their peers, paired and alternated in
one run (see paired.py). Run by scripts/bench under Xvfb with the system's /usr/bin/python3.
Usage: figures.py BUILD_DIR SOURCE_DIR [--pairs N] [--only startup,archive,check,chart,series]"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paired  # noqa: E402

PYTHON = "/usr/bin/python3"  # a version manager's python3 first on PATH starts slower


def startup(build, work, count):
    """First mapped window: the program against a window with one label and one edit (time)
    and a bare window (memory), each started by startup_probe, in rotating order."""
    probe = os.path.join(build, "bench", "startup_probe")
    programs = {"bare": os.path.join(build, "bench", "bare_window"),
                "text": os.path.join(build, "bench", "text_window"),
                "protocol": os.path.join(build, "src", "protocol")}
    data = os.path.join(work, "startup")
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ, HOME=data, XDG_CONFIG_HOME=os.path.join(data, "config"))

    def measure(name):
        for _ in range(3):  # tried again if the display was not ready for it
            result = paired.run([probe, programs[name]], cwd=data, env=env)
            if result["status"] == 0:
                ms, kib, libraries = result["out"].split()
                return float(ms), float(kib), int(libraries)
        raise SystemExit("startup_probe failed for " + name)

    order = ["bare", "text", "protocol"]
    for name in order:
        measure(name)  # warm-up
    results = {name: [] for name in order}
    for i in range(count):
        for name in order[i % 3:] + order[:i % 3]:
            results[name].append(measure(name))
    time_ratios = [p[0] / t[0] for p, t in zip(results["protocol"], results["text"])]
    memory_ratios = [p[1] / b[1] for p, b in zip(results["protocol"], results["bare"])]
    libraries = {name: results[name][0][2] for name in order}
    ok = paired.report("start-up to the first mapped window (immediate binding, hardened flags)",
                       "protocol", "label-and-edit window", time_ratios, 1.10, False,
                       program_values=[r[0] for r in results["protocol"]],
                       peer_values=[r[0] for r in results["text"]])
    ok &= paired.report("peak memory at the first mapped window", "protocol", "bare window", memory_ratios, 1.35,
                        False, unit="KiB", program_values=[r[1] for r in results["protocol"]],
                        peer_values=[r[1] for r in results["bare"]])
    print("  shared libraries mapped at the first window: protocol %d, label-and-edit %d, bare %d" %
          (libraries["protocol"], libraries["text"], libraries["bare"]))
    return ok


def archive(program, source, folder, records, work, count):
    """protocol --archive against the Python csv script, on two cores and on one."""
    output = os.path.join(work, "archive-out.csv")
    ours = [program, "--archive", folder, "--output", output]
    peer = [PYTHON, os.path.join(source, "bench", "archive_reference.py"), folder]
    ok = True
    for cores, prefix, goal in (("two cores", [], 10.0), ("one core (taskset -c 0)", ["taskset", "-c", "0"], 5.0)):
        a, b = paired.pairs(lambda: paired.run(prefix + ours), lambda: paired.run(prefix + peer), count)
        if any(r["status"] != 0 for r in a):
            raise SystemExit("protocol --archive failed")
        ok &= paired.report("archive of %d protocols, warm cache, %s" % (records, cores), "protocol --archive",
                            "archive_reference.py", [q["ms"] / p["ms"] for p, q in zip(a, b)], goal, True,
                            program_values=[r["ms"] for r in a], peer_values=[r["ms"] for r in b])
        if not prefix:
            empty = os.path.join(work, "empty")
            os.makedirs(empty, exist_ok=True)
            base = statistics.median(paired.run([program, "--archive", empty, "--output", output])["kib"]
                                     for _ in range(5))
            peak = statistics.median(r["kib"] for r in a)
            per_record = (peak - base) * 1024 / records
            met = per_record <= 1500
            print("archive memory: peak %.0f KiB, %.0f KiB on an empty folder: %.0f bytes per record; "
                  "goal <= 1500: %s; Python %.0f KiB; %s" %
                  (peak, base, per_record, "met" if met else "NOT MET",
                   statistics.median(r["kib"] for r in b), paired.load()), flush=True)
            ok &= met
    return ok


def check(program, folder, names, count):
    """protocol --check over 10,000 protocols against cat of the same files."""
    names = names[:10000]
    a, b = paired.pairs(lambda: paired.run([program, "--check"] + names, cwd=folder, capture=False),
                        lambda: paired.run(["cat"] + names, cwd=folder, capture=False), count)
    return paired.report("--check of %d protocols" % len(names), "protocol --check", "cat",
                         [p["ms"] / q["ms"] for p, q in zip(a, b)], 4.0, False,
                         program_values=[r["ms"] for r in a], peer_values=[r["ms"] for r in b])


def chart(program, source, protocol, work, count):
    """protocol --chart to an 800x500 PNG against gnuplot drawing the same month."""
    ours = os.path.join(work, "ours.png")
    theirs = os.path.join(work, "gnuplot.png")
    script = os.path.join(source, "bench", "month.gp")
    a, b = paired.pairs(
        lambda: paired.run([program, "--chart", protocol, "--output", ours, "--size", "800x500"]),
        lambda: paired.run(["gnuplot", "-e", "protocol='%s'; output='%s'" % (protocol, theirs), script]), count)
    if any(r["status"] != 0 for r in a):
        raise SystemExit("protocol --chart failed")
    return paired.report("month chart as an 800x500 PNG", "protocol --chart", "gnuplot (pngcairo)",
                         [p["ms"] / q["ms"] for p, q in zip(a, b)], 1.0, False,
                         program_values=[r["ms"] for r in a], peer_values=[r["ms"] for r in b])


def series(program, source, work, count):
    """protocol --series on a network of 64 observers and 17,000 observations over 36 years,
    against the method written in Python (tests/stats/series_reference.py) on the same
    observations; the program reads the protocols, the script a ready list of observations."""
    script = os.path.join(source, "tests", "stats", "series_reference.py")
    network = os.path.join(work, "network")
    os.makedirs(network, exist_ok=True)
    made = subprocess.run([PYTHON, script, program, network, "--benchmark", "64", "17000", "36"],
                          capture_output=True, text=True)
    print(made.stdout.strip(), flush=True)
    if made.returncode != 0:
        raise SystemExit("the network series differs from the script's")
    folder, observations = os.path.join(network, "protocols"), os.path.join(network, "observations.json")
    a, b = paired.pairs(
        lambda: paired.run([program, "--series", folder, "--output", os.path.join(network, "ours.csv")]),
        lambda: paired.run([PYTHON, script, "--compute", observations, os.path.join(network, "theirs.csv")]),
        count)
    if any(r["status"] != 0 for r in a):
        raise SystemExit("protocol --series failed")
    ok = paired.report("network series, %d protocols, 64 observers, 36 years" % len(os.listdir(folder)),
                       "protocol --series", "series_reference.py --compute",
                       [q["ms"] / p["ms"] for p, q in zip(a, b)], 1.0, True,
                       program_values=[r["ms"] for r in a], peer_values=[r["ms"] for r in b])
    median = statistics.median(r["ms"] for r in a)
    print("protocol --series: median %.0f ms as a whole process, reading included; goal < 1000 ms: %s; %s"
          % (median, "met" if median < 1000 else "NOT MET", paired.load()), flush=True)
    return ok and median < 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("source")
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--only", default="startup,archive,check,chart,series")
    args = parser.parse_args()
    build, source = os.path.abspath(args.build), os.path.abspath(args.source)
    program = os.path.join(build, "src", "protocol")
    only = args.only.split(",")
    work = tempfile.mkdtemp(prefix="protocol-figures-")
    try:
        folder = os.path.join(work, "archive")
        subprocess.run([os.path.join(build, "bench", "write_archive"), folder], check=True)
        names = sorted(os.listdir(folder))
        ok = True
        if "startup" in only:
            # A start takes 40 to 70 ms here and varies by a fifth from one to the next: the
            # start-ups get three times the pairs, about 10 s more, for a steadier median.
            ok &= startup(build, work, 3 * args.pairs)
        if "archive" in only:
            ok &= archive(program, source, folder, len(names), work, args.pairs)
        if "check" in only:
            ok &= check(program, folder, names, args.pairs)
        if "chart" in only:
            ok &= chart(program, source, os.path.join(folder, names[0]), work, args.pairs)
        if "series" in only:
            ok &= series(program, source, work, args.pairs)
        print("every goal met" if ok else "some goals not met")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()

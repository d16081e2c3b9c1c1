"""Whole processes measured against their peers: each pair runs the program and its peer
one after the other, the order swapped from pair to pair (A B, B A, ...), after one pair
that only warms the caches. A ratio is the median of the pairs' ratios with its quartiles,
printed beside its goal and the load average of the machine at that moment."""
import os
import statistics
import subprocess
import time


def run(command, cwd=None, env=None, capture=True):
    """One whole process: wall time in ms from start to exit, peak resident memory in KiB
    and its standard output (or none, written to /dev/null)."""
    started = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    output = process.stdout.read() if capture else b""
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - started) * 1000
    process.returncode = os.waitstatus_to_exitcode(status)
    return {"ms": elapsed, "kib": usage.ru_maxrss, "out": output, "status": process.returncode}


def quartiles(values):
    values = sorted(values)
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def load():
    return "load %.2f" % os.getloadavg()[0]


def pairs(measure_a, measure_b, count):
    """Runs measure_a and measure_b count times each, alternating which goes first, after
    one unrecorded warm-up pair. Returns the two lists of results."""
    measure_a(), measure_b()
    a, b = [], []
    for i in range(count):
        if i % 2 == 0:
            a.append(measure_a())
            b.append(measure_b())
        else:
            b.append(measure_b())
            a.append(measure_a())
    return a, b


def fmt(value, unit):
    return ("%.0f %s" % (value, unit)) if value >= 100 else ("%.1f %s" % (value, unit))


def report(title, program, peer, ratios, goal, higher_is_better, unit="ms", key="ms", peer_values=None,
           program_values=None):
    """Prints one figure: the program's and the peer's medians, the ratio's median with its
    quartiles, the goal and whether the median meets it."""
    program_values = program_values or []
    peer_values = peer_values or []
    low, mid, high = quartiles(ratios)
    met = mid >= goal if higher_is_better else mid <= goal
    sign = ">=" if higher_is_better else "<="
    pm = statistics.median(program_values) if program_values else float("nan")
    qm = statistics.median(peer_values) if peer_values else float("nan")
    print("%s\n  %s %s; peer %s %s\n  ratio %.2f (quartiles %.2f-%.2f) over %d pairs; goal %s %.2f: %s; %s" %
          (title, program, fmt(pm, unit), peer, fmt(qm, unit), mid, low, high, len(ratios), sign, goal,
           "met" if met else "NOT MET", load()), flush=True)
    return met

#!/usr/bin/env python3
"""The archive table of a folder of protocols with Python's standard csv module, as a
coordinator might script it: the floor the program's own reading is compared with.
Prints the number of records. Usage: archive_reference.py FOLDER"""
import csv
import os
import re
import sys
from calendar import monthrange

NAME = re.compile(r"^(\d{4})(\d{2})_(\d{3})\.csv$", re.IGNORECASE)
MEANS = [5, 3, 4, 8, 10, 11]  # r, g, f, rc, rS, rJ


def record(path, year, month, station):
    with open(path, newline="", encoding="cp1250") as f:
        rows = list(csv.reader(f, delimiter=";"))
    days = monthrange(year, month)[1]
    observed = spotless = 0
    sums, counts = [0] * 6, [0] * 6
    for day in range(1, days + 1):
        cells = rows[day + 1] if day + 1 < len(rows) else []
        if len(cells) < 17 or not cells[1]:
            continue
        observed += 1
        for m, column in enumerate(MEANS):
            if cells[column]:
                sums[m] += int(cells[column])
                counts[m] += 1
        if cells[5] == "0":
            spotless += 1
    means = ["%.1f" % (s / c) if c else "" for s, c in zip(sums, counts)]
    return [station, str(year), str(month), str(observed), "%.1f" % (observed * 100 / days)] + means + [
        str(spotless), os.path.basename(path)]


def main():
    folder = sys.argv[1]
    records = []
    for name in sorted(os.listdir(folder)):
        match = NAME.match(name)
        if match and 1 <= int(match.group(2)) <= 12:
            records.append(record(os.path.join(folder, name), int(match.group(1)), int(match.group(2)), match.group(3)))
    records.sort(key=lambda r: (r[0], int(r[1]), int(r[2])))
    print(len(records))


main()

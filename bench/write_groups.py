"""Writes ten years of a network's group tables for the butterfly benchmark: for each of
`stations` stations and each month, a RRRRMM_ččč_kresby/skupiny.csv with about 20 days of
groups whose latitudes follow an 11-year cycle from ±30° to ±8° (Spörer's law).
Usage: write_groups.py FOLDER [STATIONS] [YEARS]"""
import math
import os
import random
import sys

folder = sys.argv[1]
stations = int(sys.argv[2]) if len(sys.argv) > 2 else 20
years = int(sys.argv[3]) if len(sys.argv) > 3 else 10
rng = random.Random(11)
header = "den;U;T;skupina;X;Y;B;L;CMD;polokoule;zóna;skvrn;třída\r\n".encode("cp1250")
groups = 0
for station in range(1, stations + 1):
    for year in range(2010, 2010 + years):
        for month in range(1, 13):
            phase = ((year - 2010) * 12 + month) / (11 * 12) % 1.0
            activity = math.sin(math.pi * phase) ** 2
            lines = []
            for day in range(1, 29):
                if rng.random() > 0.7:
                    continue
                for number in range(1, 1 + rng.randint(0, int(1 + 8 * activity))):
                    b = (30 - 22 * phase + rng.gauss(0, 4)) * (1 if rng.random() < 0.5 else -1)
                    l = rng.uniform(-70, 70)
                    # As seen that day: B0 and P of the season (to a degree), then turned by P.
                    doy = (month - 1) * 30.4 + day
                    b0 = math.radians(7.25 * math.sin(2 * math.pi * (doy - 158) / 365.25))
                    p = math.radians(-26.3 * math.sin(2 * math.pi * (doy - 5) / 365.25))
                    br, lr = math.radians(b), math.radians(l)
                    xs = math.cos(br) * math.sin(lr)
                    ys = math.sin(br) * math.cos(b0) - math.cos(br) * math.cos(lr) * math.sin(b0)
                    x = xs * math.cos(p) - ys * math.sin(p)
                    y = xs * math.sin(p) + ys * math.cos(p)
                    lines.append("%d;9;30;%d;%.4f;%.4f;;;;;;%d;\r\n" % (day, number, x, y, rng.randint(1, 20)))
                    groups += 1
            sub = os.path.join(folder, "%d%02d_%03d_kresby" % (year, month, station))
            os.makedirs(sub, exist_ok=True)
            with open(os.path.join(sub, "skupiny.csv"), "wb") as out:
                out.write(header + "".join(lines).replace(".", ",").encode("cp1250"))
print(groups)

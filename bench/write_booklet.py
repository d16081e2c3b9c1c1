"""A month of drawings for timing protocol --booklet: the protocol FOLDER/201803_042.csv (a copy of
the golden month) and 201803_042_kresby/ with a 3,000 x 3,000 grey scan of the disk for each of its
30 days and eight groups a day.
Usage: write_booklet.py SOURCE_DIR FOLDER"""
import math
import os
import shutil
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def scan(side=3000, radius=1200):
    """A grey sheet with the drawn circle and a faint grid of pencil dots."""
    rows = bytearray()
    centre = side // 2
    for y in range(side):
        row = bytearray(b"\xf5" * side)
        dy = y - centre
        if abs(dy) <= radius:
            dx = int(math.sqrt(radius * radius - dy * dy))
            for x in (centre - dx, centre + dx):
                for k in range(-2, 3):
                    if 0 <= x + k < side:
                        row[x + k] = 40
        for i in range(0, side, 97):
            row[(i + y * 7) % side] = 200
        rows += b"\0" + row
    header = struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) +
            chunk(b"IEND", b""))


def main():
    source, folder = sys.argv[1], sys.argv[2]
    drawings = os.path.join(folder, "201803_042_kresby")
    os.makedirs(drawings, exist_ok=True)
    shutil.copy(os.path.join(source, "tests", "data", "golden_201803_042.csv"),
                os.path.join(folder, "201803_042.csv"))
    png = scan()
    kresby = "den;sken;x;y;r;sever;jemně;zrcadlo\r\n"
    skupiny = "den;U;T;skupina;X;Y;B;L;CMD;polokoule;zóna;skvrn;třída\r\n"
    for day in range(1, 31):
        with open(os.path.join(drawings, "%02d.png" % day), "wb") as out:
            out.write(png)
        kresby += "%d;%02d.png;1500,00;1500,00;1200,00;0;0,00;ne\r\n" % (day, day)
        for group in range(1, 9):
            x = ("%.4f" % (0.1 * group - 0.45)).replace(".", ",")
            y = ("%.4f" % (0.3 - 0.07 * group)).replace(".", ",")
            skupiny += "%d;9;30;%d;%s;%s;;;;;;%d;\r\n" % (day, group, x, y, group)
    with open(os.path.join(drawings, "kresby.csv"), "wb") as out:
        out.write(kresby.encode("cp1250"))
    with open(os.path.join(drawings, "skupiny.csv"), "wb") as out:
        out.write(skupiny.encode("cp1250"))


if __name__ == "__main__":
    main()

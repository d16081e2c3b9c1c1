"""Fails when the folders of src/ include each other in a circle (a folder's file includes
"other/…" and, through any path, a file of "other" includes the first folder), or when a
window folder is included by what must work without windows: the commands and the painting
never include ui/ or app/. Usage: folder_graph.py SRC_DIR"""
import os
import re
import sys

src = sys.argv[1]
edges = {}
include = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.M)
for folder in sorted(os.listdir(src)):
    path = os.path.join(src, folder)
    if not os.path.isdir(path):
        continue
    targets = edges.setdefault(folder, {})
    for name in sorted(os.listdir(path)):
        with open(os.path.join(path, name), encoding="utf-8", errors="replace") as file:
            for other in include.findall(file.read()):
                if other != folder:
                    targets.setdefault(other, name)

faults = []


def visit(folder, path):
    for other in sorted(edges.get(folder, {})):
        if other in path:
            circle = path[path.index(other):] + [other]
            faults.append("circle: " + " -> ".join(circle))
        else:
            visit(other, path + [other])


for folder in sorted(edges):
    visit(folder, [folder])
for folder in sorted(edges):
    if folder in ("ui", "app"):
        continue
    for other in ("ui", "app"):
        if other in edges[folder]:
            faults.append("%s/%s includes %s/" % (folder, edges[folder][other], other))
if faults:
    print("\n".join(sorted(set(faults))))
    sys.exit(1)
print("folders of %s: no circle; %d folders" % (src, len(edges)))

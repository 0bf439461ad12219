#!/usr/bin/env python3
# Writes the bridges of the level map's landscape (data/images/map/background.png.txt): wherever the painted
# path runs over a river or the pond, a plank bridge with rails carries it across, and a level button that
# stands over the water gets a wooden landing under it, so that the water passes under the path and no button
# floats on it. The section between its two marker lines is written again; run it after moving the water, the
# path or a button (data/media/map.lua).
import os
import re

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
PICTURE = os.path.join(DATA, "images", "map", "background.png.txt")
MAP = os.path.join(DATA, "media", "map.lua")
BEGIN = "# Bridges and landings, where the path and the buttons cross the water (tools/ArtScripts/mapbridges.py)."
END = "# The end of the bridges."


def numbers(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def main():
    lines = open(PICTURE).read().split("\n")
    if BEGIN in lines:
        start, stop = lines.index(BEGIN), lines.index(END)
        lines = lines[:start] + lines[stop + 1:]
    water, path = [], []
    for line in lines:
        if line.startswith("polygon") and "mode=erase" in line:
            v = numbers(line.split("fill=")[0])
            water.append(list(zip(v[0::2], v[1::2])))
        elif line.startswith("line") and "colour=#d8bc84" in line:
            path.append(numbers(line.split("colour=")[0]))
    wet = lambda x, y: any(inside(p, x, y) for p in water)
    out = [BEGIN]
    for x0, y0, x1, y1 in path:
        steps = max(2, int(max(abs(x1 - x0), abs(y1 - y0)) / 2))
        points = [(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps) for k in range(steps + 1)]
        flags = [wet(x, y) for x, y in points]
        k = 0
        while k <= steps:
            if not flags[k]:
                k += 1
                continue
            first = k
            while k <= steps and flags[k]:
                k += 1
            # The bridge reaches a little onto both banks.
            a, b = points[max(0, first - 4)], points[min(steps, k + 3)]
            out.append("line %.1f %.1f %.1f %.1f colour=#6b4a2b width=20" % (a[0], a[1], b[0], b[1]))
            out.append("line %.1f %.1f %.1f %.1f colour=#a87a4a width=16" % (a[0], a[1], b[0], b[1]))
            out.append("line %.1f %.1f %.1f %.1f colour=#d8bc84 width=10" % (a[0], a[1], b[0], b[1]))
    buttons = [tuple(numbers(m)) for m in re.findall(r"Type = \d+, Pos = \{ ([\d.]+, [\d.]+) \}", open(MAP).read())]
    for x, y in buttons:
        if any(wet(px, py) for px in range(int(x) + 5, int(x) + 31, 2) for py in range(int(y) + 10, int(y) + 41, 2)):
            out.append("rect %d %d 34 38 radius=6 fill=#a87a4a stroke=#6b4a2b width=3" % (x + 1, y + 6))
            out.append("line %d %d %d %d colour=#6b4a2b width=1" % (x + 3, y + 19, x + 33, y + 19))
            out.append("line %d %d %d %d colour=#6b4a2b width=1" % (x + 3, y + 31, x + 33, y + 31))
    out.append(END)
    # Drawn after the path and before the buildings.
    at = max(i for i, line in enumerate(lines) if line.startswith("line") and "colour=#d8bc84" in line) + 1
    lines = lines[:at] + out + lines[at:]
    open(PICTURE, "w").write("\n".join(lines))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# Writes the level map's painted landscape (data/images/map/background.png.txt) from the level buttons of
# data/media/map.lua and the water laid out below. The map draws its water meshes under this picture at fixed
# points, so the water a player sees is where the picture is clear: each stream and pool is a clear shape
# kept inside its mesh, rising from a spring and ending in a pool, with banks of sand edged with pale grass.
# The path joins the buttons in level order and crosses the water on plank bridges; fields, hedges and trees
# lie on the land away from the water, the path and the buttons; the three mills stand under the sails the
# map turns, the wheel's race under the wheel. Run it after moving a button, the path or the water.
import math
import os
import re

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
PICTURE = os.path.join(DATA, "images", "map", "background.png.txt")
MAP = os.path.join(DATA, "media", "map.lua")

PATH_COLOUR = "#d8bc84"
SAND, GRASS_EDGE = "#d6c890", "#b9cf8a"

# The path between two buttons runs straight, but from level 24 to 25 it leaves the rivals' board's corner
# and the wheel above and left of it, passing the farmhouse on its right.
WAYPOINTS = {24: [(272, 282), (200, 286), (120, 288), (86, 318)]}

# Streams: centre points and half width; pools: centre and radii. The numbers keep every clear pixel inside
# the map's water meshes (the rivers' and the pond's fixed points) and clear of the level buttons.
STREAMS = [
    ([(168, 250), (168, 280), (168, 306)], 5),                                                  # spring to the race
    ([(120, 346), (118, 362), (118, 388), (126, 406), (148, 419), (196, 424)], 5),              # race to the pond
    ([(906, 326), (921, 338), (926, 354), (924, 372), (928, 388)], 4.5),                        # right pools
    ([(606, 490), (620, 512), (648, 530), (676, 556), (678, 590), (682, 620), (678, 650), (678, 690),
      (682, 712), (708, 726), (760, 734), (850, 734), (918, 726)], 5),                          # long river
]
POOLS = [
    (290, 424, 100, 20),  # the pond
    (902, 318, 17, 12),   # the right river's upper pool
    (928, 394, 13, 8),    # and its lower one
    (603, 428, 13, 9),    # the millpond
    (928, 724, 13, 8),    # the long river's end
]
SPRINGS = [(168, 248), (606, 488)]

# The mills under the map's three sails (their hubs), and the wheel's race from the stream to the lower one.
MILLS = [(496, 384, 0.7), (554, 367, 1.0), (582, 380, 0.7)]
RACE = [(168, 305), (149, 322), (121, 346)]


def numbers(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def smooth(points, rounds=3):
    for _ in range(rounds):
        out = [points[0]]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            out.append((0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1))
            out.append((0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1))
        out.append(points[-1])
        points = out
    return points


def ribbon(points, half):
    """The outline of a stream of the half width along the points."""
    left, right = [], []
    for i, (x, y) in enumerate(points):
        a, b = points[max(0, i - 1)], points[min(len(points) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n, dx / n
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))
    return left + right[::-1]


def poly(points, paint):
    return "polygon " + " ".join("%.1f %.1f" % p for p in points) + " " + paint


def water_shapes(grow, paint):
    out = []
    for centre, half in STREAMS:
        pts = smooth(centre)
        out.append(poly(ribbon(pts, half + grow), paint))
        for x, y in (pts[0], pts[-1]):
            out.append("ellipse %.1f %.1f %.1f %s" % (x, y, half + grow, paint))
    for x, y, rx, ry in POOLS:
        out.append("ellipse %d %d %.1f %.1f %s" % (x, y, rx + grow, ry + grow, paint))
    return out


def distance_to_water(x, y):
    best = 1e9
    for centre, half in STREAMS:
        pts = smooth(centre)
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1.0)))
            best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy) - half)
    for cx, cy, rx, ry in POOLS:
        # Near enough for an ellipse this flat: the distance along the scaled radius.
        r = math.hypot((x - cx) / rx, (y - cy) / ry)
        best = min(best, (r - 1.0) * min(rx, ry))
    return best


def path_lines(buttons):
    anchors = [(x + 18, y + 30) for x, y in buttons]
    lines = []
    for level in range(1, len(anchors)):
        points = [anchors[level - 1]] + WAYPOINTS.get(level, []) + [anchors[level]]
        lines += list(zip(points, points[1:]))
    return lines


def bridges(lines):
    out = []
    for (x0, y0), (x1, y1) in lines:
        steps = max(2, int(math.hypot(x1 - x0, y1 - y0)))
        points = [(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps) for k in range(steps + 1)]
        wet = [distance_to_water(x, y) < 8 for x, y in points]
        k = 0
        while k <= steps:
            if not wet[k]:
                k += 1
                continue
            first = k
            while k <= steps and wet[k]:
                k += 1
            # The planks reach well onto both banks.
            a, b = points[max(0, first - 6)], points[min(steps, k + 5)]
            for colour, width in (("#6b4a2b", 20), ("#a87a4a", 16), (PATH_COLOUR, 10)):
                out.append("line %.1f %.1f %.1f %.1f colour=%s width=%d" % (a[0], a[1], b[0], b[1], colour, width))
            # Cross planks.
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
            for s in range(4, int(length) - 2, 5):
                px, py = a[0] + ux * s, a[1] + uy * s
                out.append("line %.1f %.1f %.1f %.1f colour=#b89058 width=1" % (px - uy * 4.5, py + ux * 4.5, px + uy * 4.5, py - ux * 4.5))
    return out


def hedge(points):
    out = ["line %d %d %d %d colour=#2f6a28 width=9" % (a[0], a[1], b[0], b[1]) for a, b in zip(points, points[1:])]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = int(math.hypot(x1 - x0, y1 - y0) / 9)
        for k in range(n + 1):
            x, y = x0 + (x1 - x0) * k / max(n, 1), y0 + (y1 - y0) * k / max(n, 1)
            out.append("ellipse %.1f %.1f 5.5 4.5 fill=#3f7f30 stroke=#2a5a22 width=1" % (x, y - 1))
    return out


def field(corners, colour, furrow):
    out = [poly(corners, "fill=%s stroke=#7a8a40 width=1.5" % colour)]
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = corners
    for k in range(1, 8):
        t = k / 8
        out.append("line %.1f %.1f %.1f %.1f colour=%s width=1.5" % (ax + (dx - ax) * t, ay + (dy - ay) * t,
                                                                    bx + (cx - bx) * t, by + (cy - by) * t, furrow))
    return out


def tree(x, y, r):
    return ["ellipse %d %d %d %d fill=#00000030" % (x + 3, y + r, r, r * 0.4),
            "rect %d %d 4 %d fill=#6a4020" % (x - 2, y, r),
            "ellipse %d %d %d fill=#4f9a36 stroke=#2a5a1e width=1.5" % (x, y - 2, r),
            "ellipse %d %d %d fill=#6cb848" % (x - r // 3, y - 2 - r // 3, r // 3)]


def mill(x, y, size):
    w, h = 13 * size, 30 * size
    return [poly([(x - w * 0.7, y - 2), (x + w * 0.7, y - 2), (x + w, y + h), (x - w, y + h)],
                 "fill=#e8dcc0 stroke=#7a5a3a width=2"),
            poly([(x - w * 0.9, y + 2), (x, y - 12 * size), (x + w * 0.9, y + 2)], "fill=#a0522d stroke=#5a3a22 width=1.5"),
            "rect %.1f %.1f %.1f %.1f fill=#6a4020" % (x - 3 * size, y + h - 10 * size, 6 * size, 10 * size),
            "rect %.1f %.1f %.1f %.1f fill=#7a5a3a" % (x - 2 * size, y + 8 * size, 4 * size, 5 * size)]


def main():
    buttons = [tuple(numbers(m)) for m in re.findall(r"Type = \d+, Pos = \{ ([\d.]+, [\d.]+) \}", open(MAP).read())]
    lines = path_lines(buttons)
    out = ["# The level map's painted landscape, 1024 x 768, drawn over the sky and the water: written by",
           "# tools/ArtScripts/maplandscape.py from the level buttons of media/map.lua; edit the script, not this file.",
           "canvas 1024 768",
           "rect 0 80 1024 688 gradient=#9ccf6a,#5f9a3c",
           "polygon 0 96 120 70 260 92 420 64 600 90 760 66 900 88 1024 72 1024 110 0 110 fill=#86bb58",
           "ellipse 800 520 160 50 fill=#8fc460a0",
           "ellipse 380 700 180 40 fill=#6fa84aa0",
           "# Fields and hedges."]
    out += field([(12, 620), (120, 614), (126, 700), (16, 708)], "#d9c35c", "#b89a3c")
    out += field([(14, 718), (150, 712), (156, 762), (16, 764)], "#a07a4a", "#7a5a32")
    out += field([(688, 394), (850, 398), (846, 430), (694, 428)], "#6fae48", "#4f8a34")
    out += field([(730, 504), (896, 500), (894, 540), (732, 544)], "#d9c35c", "#b89a3c")
    out += field([(330, 284), (470, 282), (470, 306), (332, 308)], "#8fbf58", "#6f9f40")
    out += hedge([(0, 612), (150, 612), (166, 618), (166, 768)])
    out += hedge([(320, 180), (620, 178), (900, 182)])
    out.append("# Trees.")
    for x, y in [(24, 380), (26, 520), (34, 580), (470, 740), (1008, 120), (1010, 300), (1006, 480),
                    (1008, 650), (1000, 740), (440, 620), (214, 620), (520, 492), (780, 520), (300, 530),
                    (30, 270), (300, 740)]:
        out += tree(x, y, 11)
    out.append("# The water's banks, and the water clear through the picture.")
    out += water_shapes(9, "fill=%s" % GRASS_EDGE)
    out += water_shapes(4, "fill=%s" % SAND)
    out += water_shapes(0, "fill=#000000 mode=erase")
    out.append("# The wheel's race, the stream's water carried under the wheel.")
    for colour, width in (("#4a2c12", 14), ("#8a5a30", 10), ("#5a88a8", 4)):
        out += ["line %d %d %d %d colour=%s width=%d" % (a[0], a[1], b[0], b[1], colour, width) for a, b in zip(RACE, RACE[1:])]
    out.append("# The path from button to button, and its bridges.")
    for (x0, y0), (x1, y1) in lines:
        out.append("line %.1f %.1f %.1f %.1f colour=%s width=12" % (x0, y0, x1, y1, PATH_COLOUR))
    for x, y in [p for segment in lines for p in segment]:
        out.append("ellipse %.1f %.1f 6 fill=%s" % (x, y, PATH_COLOUR))
    out += bridges(lines)
    out.append("# The springs, each a ring of stones.")
    for x, y in SPRINGS:
        out += ["ellipse %d %d 12 6 fill=#9a9a8c stroke=#5e5e52 width=1.5" % (x, y - 4),
                "ellipse %d %d 7 3 fill=#7ab8e0" % (x, y - 5)]
    out.append("# The three mills under the map's sails, on their hill.")
    out.append("ellipse 540 404 72 11 fill=#7aa84c")
    for x, y, size in MILLS:
        out += mill(x, y, size)
    out.append("# The farmhouse.")
    out += ["rect 8 304 42 32 fill=#d8c8a0 stroke=#6a4020 width=2",
            "polygon 2 306 29 284 56 306 fill=#a0522d stroke=#5a3a22 width=2",
            "rect 24 318 10 18 fill=#6a4020"]
    open(PICTURE, "w").write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

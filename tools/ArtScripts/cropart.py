#!/usr/bin/env python3
# Writes the imagegen descriptions of the crop pictures (one 64 x 64 frame per growth step, the soil line
# near each frame's foot) and media/plants.lua, which cuts them into the game's crop sprites. Run it from
# anywhere after changing a look: it rewrites data/images/crops/*.png.txt and data/media/plants.lua.
import math
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
HERE = os.path.join(DATA, "images", "crops")
SOIL = 58
GREEN, DARK = "#4caf50", "#1b5e20"


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def leaf(cx, cy, tx, ty, w, colour=GREEN):
    # A leaf from (cx, cy) to its tip (tx, ty), w wide.
    dx, dy = tx - cx, ty - cy
    n = math.hypot(dx, dy) or 1.0
    px, py = -dy / n * w / 2, dx / n * w / 2
    mx, my = (cx + tx) / 2, (cy + ty) / 2
    return "polygon %s %s %s %s %s %s %s %s fill=%s stroke=%s width=1" % (
        f(cx), f(cy), f(mx + px), f(my + py), f(tx), f(ty), f(mx - px), f(my - py), colour, DARK)


def stem(x0, y0, x1, y1, w=2.5, colour="#558b2f"):
    return "line %s %s %s %s colour=%s width=%s" % (f(x0), f(y0), f(x1), f(y1), colour, f(w))


def ellipse(cx, cy, rx, ry, fill, stroke=None):
    s = "ellipse %s %s %s %s fill=%s" % (f(cx), f(cy), f(max(rx, 0.5)), f(max(ry, 0.5)), fill)
    return s + (" stroke=%s width=1" % stroke if stroke else "")


def mound(cx):
    return ellipse(cx, SOIL + 2, 9, 3, "#6d4c2f")


def carrot(cx, g, tilt):
    # Leaves grow first; the orange shoulder shows once the root is grown.
    out = [mound(cx)]
    h = 6 + 20 * g
    for a in (-0.5, 0.0, 0.5):
        out.append(leaf(cx, SOIL, cx + (a + tilt * 0.3) * h * 0.8, SOIL - h * (1 - abs(a) * 0.4), 3 + 3 * g))
    if g >= 0.6:
        r = 3 + 4 * (g - 0.6) / 0.4
        out.append(ellipse(cx, SOIL, r, r * 0.8, "#ff8f00", "#a2490d"))
    return out


def tomato_plant(g, fruits):
    out = [mound(32)]
    top = SOIL - 6 - 42 * g
    out.append(stem(32, SOIL, 32, top, 2 + 1.5 * g))
    for k, y in enumerate((0.25, 0.5, 0.75)):
        if g > y * 0.8:
            yy = SOIL - (SOIL - top) * y
            side = -1 if k % 2 else 1
            out.append(leaf(32, yy, 32 + side * 16 * g, yy - 6, 6 * g))
    out.append(leaf(32, top + 2, 32, top - 4 * g - 2, 5 * g + 1))
    spots = ((22, 34), (42, 28), (30, 18))
    for (x, y), p in zip(spots, fruits):
        if p is None:
            continue
        r = 2 + 5 * p
        out.append(ellipse(x, y, r, r, mix("#7cb342", "#e53935", (p - 0.4) / 0.6), "#5d1a12"))
    return out


def tomato_frame(n):
    if n <= 13:
        return tomato_plant(n / 13.0, [])
    if n <= 27:
        return tomato_plant(1, [min(1, (n - 14) / 10.0)])
    if n <= 39:
        return tomato_plant(1, [1, min(1, (n - 28) / 8.0)])
    return tomato_plant(1, [1, 1, min(1, (n - 40) / 9.0)])


def potato(cx, n):
    # Frame 16 is a sprout, frame 1 the full bush: the plant grows down the frames and dies back up them.
    s = (16 - n) / 15.0
    out = [mound(cx)]
    r = 3 + 8 * s
    colour = mix("#8bc34a", "#558b2f", s)
    out.append(ellipse(cx - r * 0.6, SOIL - r * 0.9, r * 0.8, r * 0.7, colour, DARK))
    out.append(ellipse(cx + r * 0.6, SOIL - r * 0.9, r * 0.8, r * 0.7, colour, DARK))
    out.append(ellipse(cx, SOIL - r * 1.5, r * 0.8, r * 0.8, colour, DARK))
    return out


def potato_top(n):
    # The tubers coming out of the ground; frame 0 shows none.
    if n == 0:
        return []
    p = n / 11.0
    out = []
    for dx, dy in ((-6, 0), (5, 1), (0, -2)):
        r = 1.5 + 3.5 * p
        out.append(ellipse(32 + dx * p, SOIL + 1 + dy - 3 * p, r * 1.2, r, "#c8a165", "#6d4c2f"))
    return out


# Sunflower heads: where each stands over frames 8 to 12 of the plant (the game moves the flower pictures
# by the same amounts).
HEADS = {
    0: {8: (32, 10), 9: (32, 10), 10: (34, 15), 11: (36, 25), 12: (34, 24)},
    1: {8: (32, 22), 9: (46, 23), 10: (46, 28), 11: (47, 31), 12: (46, 34)},
    2: {8: (38, 20), 9: (18, 28), 10: (16, 31), 11: (18, 32), 12: (17, 36)},
}
FLOWER_BASE = {0: (39, 36), 1: (32, 22), 2: (38, 20)}


def head(x, y, p):
    out = []
    if p < 0.35:
        r = 2 + 6 * p
        return [ellipse(x, y, r, r, "#7cb342", DARK)]
    r = 3 + 7 * p
    out.append(ellipse(x, y, r + 3, r + 3, mix("#cddc39", "#fdd835", p), "#f57f17"))
    out.append(ellipse(x, y, r * 0.55, r * 0.55, "#6d4c2f"))
    return out


def sunflower(n):
    out = [mound(32)]
    if n <= 8:
        g = n / 8.0
        top = (32, SOIL - 6 - 42 * g)
    else:
        top = HEADS[0][min(n, 12)]
    out.append(stem(32, SOIL, top[0], top[1] + 4, 3))
    for side, y in ((-1, 0.35), (1, 0.55)):
        yy = SOIL - (SOIL - top[1]) * y
        if n >= 3:
            out.append(leaf(32, yy, 32 + side * 14, yy - 5, 7))
    if n >= 9:
        f9 = min(n, 12)
        for k in (1, 2):
            hx, hy = HEADS[k][f9]
            out.append(stem(32, hy + 10, hx, hy + 4, 2))
    if n >= 14:
        for k in range(3 if n == 14 else 2 if n == 15 else 1):
            hx, hy = HEADS[k][9]
            out += head(hx, hy, 1.0)
    return out


def flower(k, n):
    x, y = FLOWER_BASE[k]
    return head(x, y, (n - 1) / 8.0)


def wheat(cx, n, last, swaying):
    out = [mound(cx)]
    if n <= 6:
        h = 6 + 26 * n / 6.0
        for dx in (-3, 0, 3):
            out.append(stem(cx, SOIL, cx + dx * n / 6.0, SOIL - h, 2, "#7cb342"))
        return out
    if swaying:
        lean, ripe = 3 * math.sin(n * 1.3), 1.0
    else:
        lean, ripe = 0.0, (n - 7) / float(last - 7)
    colour = mix("#9ccc65", "#e0b13a", ripe)
    ear = mix("#aed581", "#d9a21b", ripe)
    for dx in (-4, 0, 4):
        tx, ty = cx + dx + lean, SOIL - 38
        out.append(stem(cx + dx * 0.3, SOIL, tx, ty, 2, colour))
        out.append(ellipse(tx, ty - 4, 2.5, 6, ear, "#8d6e1b"))
    return out


def write(name, frames):
    cols = min(len(frames), 8)
    rows = (len(frames) + cols - 1) // cols
    lines = ["# Written by tools/ArtScripts/cropart.py: edit that, not this.", "canvas %d %d" % (cols * 64, rows * 64),
             "grid %d %d" % (cols, rows)]
    for k, shapes in enumerate(frames):
        if shapes:
            lines.append("frame %d" % k)
            lines += shapes
    with open(os.path.join(HERE, name + ".png.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    return cols, rows, len(frames)


def main():
    sprites = []

    def add(table, name, frames):
        sprites.append((table, name, write(name, frames)))

    add("CarrotCenter", "carrotcenter", [carrot(32, min(1, n / 4.0), (n - 6) if n >= 5 else 0) for n in range(1, 8)])
    add("CarrotRight", "carrotright", [carrot(48, min(1, n / 4.0), (n - 5) if n >= 5 else 0) for n in range(1, 7)])
    add("CarrotLeft", "carrotleft", [carrot(16, min(1, n / 2.5), (n - 4) if n >= 3 else 0) for n in range(1, 7)])
    add("Tomato", "tomato", [tomato_frame(n) for n in range(1, 53)])
    add("PotatoesCenter", "potatoescenter", [potato(32, n) for n in range(1, 17)])
    add("PotatoesRight", "potatoesright", [potato(48, n) for n in range(1, 17)])
    add("PotatoesLeft", "potatoesleft", [potato(16, n) for n in range(1, 17)])
    add("PotatoesD", "potatoesd", [potato_top(n) for n in range(0, 12)])
    add("SunflowerM", "sunflowerm", [sunflower(n) for n in range(1, 17)])
    add("SunflowerF1", "sunflowerf1", [flower(0, n) for n in range(1, 10)])
    add("SunflowerF3", "sunflowerf3", [flower(1, n) for n in range(1, 10)])
    add("SunflowerF2", "sunflowerf2", [flower(2, n) for n in range(1, 10)])
    add("WheatCenter", "wheatcenter", [wheat(32, n, 28, True) for n in range(1, 29)])
    add("WheatRight", "wheatright", [wheat(46, n, 33, False) for n in range(1, 34)])
    add("WheatLeft", "wheatleft", [wheat(18, n, 31, False) for n in range(1, 32)])

    lines = ["-- The crops of a garden bed, one 64 x 64 frame per growth step, the soil line 6 pixels above each",
             "-- frame's foot; the beds pick frames by their crops' frame scripts. Written by",
             "-- tools/ArtScripts/cropart.py with the pictures it describes."]
    for table, name, (cols, rows, count) in sprites:
        lines.append('%s = { Image = "crops/%s.png", SrcRect = { 0, 0, %d, %d }, '
                     'Animation = { FramesCols = %d, FramesRows = %d, NumFrames = %d } }'
                     % (table, name, cols * 64, rows * 64, cols, rows, count))
    with open(os.path.join(DATA, "media", "plants.lua"), "w") as out:
        out.write("\n".join(lines) + "\n")


main()

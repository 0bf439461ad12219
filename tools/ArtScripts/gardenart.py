#!/usr/bin/env python3
# Writes the imagegen descriptions of the five garden looks (data/images/garden/garden1 to garden5.png.txt) and their
# mesh sets data/media/garden1.mesh to garden5.mesh. Each look is one picture of six parts, the frames of the
# level sprites "garden01" to "garden05" of media/garden.lua: the fence behind the beds, the sign post with
# one star per level, and the gardener's tools; the first three with a gardener, the next three without
# (the same fence and sign, the tools put away). Run it after changing a look.
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
HERE = os.path.join(DATA, "images", "garden")
MEDIA = os.path.join(DATA, "media")

# Frame rectangles (left, top, right, bottom) of the six parts.
PARTS = [(0, 0, 144, 48), (144, 0, 176, 64), (176, 0, 208, 64), (0, 64, 144, 112), (144, 64, 176, 128),
         (176, 64, 208, 128)]
# Where each part stands from the garden's cell (its top-left corner is the right bed's).
PLACES = [(-72, -44), (-78, -66), (44, -60)]
STYLES = {
    1: ("#8d6e4a", "#5d4030", False, False),
    2: ("#a1775a", "#5d4030", True, False),
    3: ("#b5895f", "#5d4030", True, True),
    4: ("#f4f1e8", "#8a8478", True, True),
    5: ("#d7ccc8", "#6d6460", True, True),
}


def fence(ox, oy, level):
    wood, dark, rail2, flowers = STYLES[level]
    out = ["rect %d %d 140 6 fill=%s stroke=%s width=1" % (ox + 2, oy + 14, wood, dark)]
    if rail2:
        out.append("rect %d %d 140 6 fill=%s stroke=%s width=1" % (ox + 2, oy + 30, wood, dark))
    out.append("repeat 8 19 0")
    if level >= 4:
        out.append("polygon %d %d %d %d %d %d %d %d %d %d fill=%s stroke=%s width=1" % (
            ox + 3, oy + 48, ox + 3, oy + 6, ox + 8, oy + 1, ox + 13, oy + 6, ox + 13, oy + 48, wood, dark))
    else:
        out.append("rect %d %d 10 44 fill=%s stroke=%s width=1" % (ox + 3, oy + 4, wood, dark))
    if flowers:
        colours = ["#e57373", "#fff176", "#ba68c8", "#ffb74d", "#f06292", "#81d4fa", "#e57373"]
        for k, c in enumerate(colours):
            out.append("ellipse %d %d 3 fill=%s stroke=#7a4a20 width=0.8" % (ox + 22 + 18 * k, oy + 42, c))
    if level == 5:
        out.append("rect %d %d 144 8 fill=#9e9e9e stroke=#616161 width=1" % (ox, oy + 40))
    return out


def sign(ox, oy, level):
    out = ["rect %d %d 4 40 fill=#6d4c2f" % (ox + 14, oy + 24),
           "rect %d %d 28 24 radius=3 fill=#d9b77a stroke=#5d4030 width=1.5" % (ox + 2, oy + 2)]
    for k in range(level):
        x = ox + 6 + (k % 3) * 8 + (4 if k >= 3 else 0)
        y = oy + 9 + (k // 3) * 9
        out.append("polygon %d %d %d %d %d %d %d %d fill=#f9a825 stroke=#8a5a00 width=0.8" % (
            x, y - 4, x + 3, y, x, y + 4, x - 3, y))
    return out


def tools(ox, oy, with_gardener):
    out = ["rect %d %d 3 60 fill=#8d6e4a" % (ox + 22, oy + 2)]
    if with_gardener:
        # A watering can and a rake by the post: the gardener is at work.
        out += ["rect %d %d 16 14 radius=2 fill=#64b5f6 stroke=#1e4e7a width=1.5" % (ox + 2, oy + 46),
                "line %d %d %d %d colour=#1e4e7a width=2" % (ox + 18, oy + 50, ox + 27, oy + 42),
                "line %d %d %d %d colour=#8d6e4a width=2" % (ox + 28, oy + 62, ox + 30, oy + 10),
                "rect %d %d 10 3 fill=#9e9e9e" % (ox + 25, oy + 8)]
    else:
        # Only a hook on the post.
        out += ["line %d %d %d %d colour=#616161 width=2" % (ox + 23, oy + 20, ox + 28, oy + 22)]
    return out


def picture(level):
    lines = ["# Written by tools/ArtScripts/gardenart.py: edit that, not this.", "canvas 208 128"]
    lines += fence(0, 0, level) + sign(144, 0, level) + tools(176, 0, True)
    lines += fence(0, 64, level) + sign(144, 64, level) + tools(176, 64, False)
    return lines


def quad(x, y, w, h, dx=0):
    # Top-left, top-right, bottom-left, bottom-right; dx leans the top.
    return "%d, %d, %d, %d, %d, %d, %d, %d" % (x + dx, y, x + w + dx, y, x, y + h, x + w, y + h)


def mesh(level):
    lines = ["-- The garden's look at level %d, drawn from the garden's cell (the right bed's top-left corner):"
             % level,
             "-- the fence behind the beds, the sign post and the tools. The game swaps each part's picture",
             "-- for the look with or without a gardener, and plays the working animation (the sign rocks, the",
             "-- tools sway) while crops grow; at rest every mesh stands on its last frame.",
             'MeshList = { "Fence", "Sign", "Tools" }', ""]
    for name, (l, t, r, b), (x, y), sway in zip(("Fence", "Sign", "Tools"), PARTS, PLACES, (0, 3, 2)):
        w, h = r - l, b - t
        lines += ["%s =" % name, "{",
                  '\tImage = "garden/garden%d.png",' % level,
                  "\tSrcRect = { %d, %d, %d, %d }," % (l, t, r, b),
                  "\tNumsCell = { 2, 2 },",
                  "\tMeshSize = { %d, %d }," % (w * 2, h * 2),
                  "\tAnimation =", "\t{", "\t\tFramesList =", "\t\t{",
                  "\t\t\t{ 0, %s }," % quad(x, y, w, h),
                  "\t\t\t{ 0.5, %s }," % quad(x, y, w, h, -sway),
                  "\t\t\t{ 1, %s }," % quad(x, y, w, h, sway),
                  "\t\t\t{ 1.5, %s }," % quad(x, y, w, h),
                  "\t\t},", "\t},", "}", ""]
    return lines


for level in range(1, 6):
    with open(os.path.join(HERE, "garden%d.png.txt" % level), "w") as out:
        out.write("\n".join(picture(level)) + "\n")
    with open(os.path.join(MEDIA, "garden%d.mesh" % level), "w") as out:
        out.write("\n".join(mesh(level)))

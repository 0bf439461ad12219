#!/usr/bin/env python3
# Writes the production buildings' content from one table of kinds: for each kind its picture sheet
# (data/images/buildings/<name>.png.txt), its script (data/media/<name>.lua: hit rectangle, back indices,
# doors, working frames) and its four mesh sets (<name>1..3.building for the three stages, <name>_up.building
# for the construction); then the sign-table sets of the boy and the fairy, the for-sale signboards, the
# rope's signboard and the work display. Each kind has its own walls, roof, name board and product in the
# window, so a player tells them apart at a glance; the stages add a second storey of trim, a chimney and
# gold. Run it after changing the table.
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
IMAGES = os.path.join(DATA, "images", "buildings")
MEDIA = os.path.join(DATA, "media")
FONT = "fonts/ui16.fnt"

# name (data files), board text, wall, roof, product drawing, one or two inputs
KINDS = [
    ("Mill", "MILL", "#e8dcc0", "#8d5a3b", "flour", 1),
    ("Juicer", "JUICE", "#ffe0b2", "#ef6c00", "juice", 1),
    ("TomatoB", "SAUCE", "#ffcdd2", "#c62828", "tomato", 1),
    ("Roaster", "ROAST", "#d7ccc8", "#4e342e", "beans", 2),
    ("Confectionery", "SWEETS", "#f8bbd0", "#ad1457", "cake", 2),
    ("Bakery", "BAKERY", "#ffe082", "#a1662f", "bread", 1),
    ("OilB", "OIL", "#fff59d", "#9e9d24", "oil", 1),
    ("SandwichB", "SNACKS", "#c8e6c9", "#2e7d32", "sandwich", 2),
    ("DoughB", "DOUGH", "#e1f5fe", "#0277bd", "dough", 2),
    ("Packing", "PACKING", "#d1c4e9", "#4527a0", "box", 1),
    ("FriedPotatoesB", "FRIES", "#ffecb3", "#e65100", "fries", 2),
]
SMOKERS = ("Roaster", "Bakery", "OilB")

# Where the parts stand from the building's position (the door cell's top-left corner): x, y, w, h.
BACK = (8, -56, 48, 76)
DOOR = (8, -56, 48, 76)
HOUSE = (-192, -104, 256, 128)
ROOF = (-204, -164, 280, 68)
BOARD = (-104, -66, 104, 26)
EMBLEM = (-176, -74, 60, 60)
JUICE = (-40, -36, 28, 40)
SACK = (24, 28)
SAILS = (-144, -244, 160, 160)
SMOKE = (4, -232, 56, 72)
SCAFFOLD = (-192, -152, 256, 176)
# Where the parts lie in a kind's sheet: each stage a row of 216 pixels.
ROW = 216
SHEET_AT = {"Back": (0, 0), "Door": (48, 0), "House": (96, 0), "Roof": (352, 0), "Board": (632, 0),
            "Emblem": (736, 0), "Sack": (796, 0), "DoorFrames": (0, 132)}
EXTRA_Y = 3 * ROW
SCAFFOLD_AT = (0, EXTRA_Y)
SMOKE_AT = (256, EXTRA_Y)
SHEET = (1024, EXTRA_Y + 180)


def shade(colour, f):
    c = colour.lstrip("#")
    rgb = [int(c[k:k + 2], 16) for k in (0, 2, 4)]
    return "#" + "".join("%02x" % max(0, min(255, int(v * f))) for v in rgb)


def product(kind, ox, oy, s=1.0):
    # The product drawn in a square of 48 x s pixels at (ox, oy).
    def p(x, y):
        return ox + x * s, oy + y * s
    out = []
    if kind == "flour":
        out += ["rect %d %d %d %d radius=6 fill=#fafafa stroke=#8d6e63 width=2" % (*p(8, 8), 32 * s, 36 * s),
                "line %d %d %d %d colour=#8d6e63 width=2" % (*p(12, 16), *p(36, 16)),
                "text %d %d %d %d \"F\" font=%s colour=#6d4c41" % (*p(8, 18), 32 * s, 22 * s, FONT)]
    elif kind == "juice":
        out += ["rect %d %d %d %d radius=3 fill=#ff9800 stroke=#e65100 width=2" % (*p(12, 10), 24 * s, 34 * s),
                "rect %d %d %d %d fill=#ffffff80" % (*p(15, 12), 5 * s, 26 * s),
                "line %d %d %d %d colour=#4caf50 width=3" % (*p(28, 2), *p(24, 12))]
    elif kind == "tomato":
        out += ["ellipse %d %d %d fill=#e53935 stroke=#8e0000 width=2" % (*p(24, 28), 16 * s),
                "polygon %d %d %d %d %d %d %d %d fill=#2e7d32" % (*p(24, 10), *p(32, 16), *p(24, 14), *p(16, 16))]
    elif kind == "beans":
        for x, y in ((16, 18), (30, 22), (20, 34)):
            out += ["ellipse %d %d %d %d fill=#5d4037 stroke=#3e2723 width=1.5" % (*p(x, y), 8 * s, 11 * s),
                    "line %d %d %d %d colour=#a1887f width=1.5" % (*p(x, y - 8), *p(x, y + 8))]
    elif kind == "cake":
        out += ["rect %d %d %d %d radius=3 fill=#fff3e0 stroke=#8d6e63 width=2" % (*p(8, 22), 32 * s, 20 * s),
                "rect %d %d %d %d fill=#f06292" % (*p(8, 22), 32 * s, 7 * s),
                "ellipse %d %d %d fill=#d50000" % (*p(24, 17), 5 * s)]
    elif kind == "bread":
        out += ["ellipse %d %d %d %d fill=#d68a3c stroke=#8d4f1a width=2" % (*p(24, 28), 20 * s, 12 * s),
                "line %d %d %d %d colour=#8d4f1a width=2" % (*p(16, 22), *p(20, 34)),
                "line %d %d %d %d colour=#8d4f1a width=2" % (*p(26, 20), *p(30, 34))]
    elif kind == "oil":
        out += ["rect %d %d %d %d radius=4 fill=#fdd835 stroke=#827717 width=2" % (*p(14, 16), 20 * s, 28 * s),
                "rect %d %d %d %d fill=#827717" % (*p(20, 6), 8 * s, 10 * s),
                "ellipse %d %d %d fill=#f57f17" % (*p(24, 32), 5 * s)]
    elif kind == "sandwich":
        out += ["rect %d %d %d %d radius=4 fill=#ffe0b2 stroke=#a1662f width=2" % (*p(6, 14), 36 * s, 10 * s),
                "rect %d %d %d %d fill=#66bb6a" % (*p(6, 24), 36 * s, 5 * s),
                "rect %d %d %d %d fill=#ef5350" % (*p(8, 29), 32 * s, 4 * s),
                "rect %d %d %d %d radius=4 fill=#ffe0b2 stroke=#a1662f width=2" % (*p(6, 33), 36 * s, 10 * s)]
    elif kind == "dough":
        out += ["ellipse %d %d %d %d fill=#fff8e1 stroke=#bcaaa4 width=2" % (*p(24, 30), 18 * s, 13 * s),
                "rect %d %d %d %d radius=3 fill=#a1887f" % (*p(4, 12), 40 * s, 6 * s)]
    elif kind == "box":
        out += ["rect %d %d %d %d fill=#bcaaa4 stroke=#5d4037 width=2" % (*p(8, 14), 32 * s, 28 * s),
                "line %d %d %d %d colour=#5d4037 width=2" % (*p(24, 14), *p(24, 42)),
                "rect %d %d %d %d fill=#fdd835" % (*p(8, 24), 32 * s, 5 * s)]
    elif kind == "fries":
        for k in range(5):
            out.append("rect %d %d %d %d fill=#ffca28 stroke=#f57f17 width=1" % (*p(13 + 5 * k, 6 + (k % 2) * 4), 4 * s, 22 * s))
        out.append("polygon %d %d %d %d %d %d %d %d fill=#e53935 stroke=#8e0000 width=1.5" % (
            *p(10, 22), *p(38, 22), *p(34, 44), *p(14, 44)))
    return out


def house(kind, stage, ox, oy):
    name, board, wall, roof, goods, inputs = kind
    w, h = HOUSE[2], HOUSE[3]
    # The wall with the door's opening left clear: the door and the room behind it show through.
    dl, dt = DOOR[0] - HOUSE[0], DOOR[1] - HOUSE[1]
    out = ["rect %d %d %d %d fill=%s stroke=%s width=2" % (ox + 4, oy + 8, dl - 4, h - 12, wall, shade(wall, 0.55)),
           "rect %d %d %d %d fill=%s stroke=%s width=2" % (ox + dl, oy + 8, DOOR[2], dt - 8, wall, shade(wall, 0.55)),
           "rect %d %d %d %d fill=%s stroke=%s width=2" % (ox + dl + DOOR[2], oy + 8, w - 4 - dl - DOOR[2], h - 12, wall,
                                                         shade(wall, 0.55)),
           "rect %d %d %d %d fill=%s" % (ox + 4, oy + h - 14, dl - 4, 10, shade(wall, 0.7))]
    # Timber beams, more with each stage.
    for k in range(stage + 1):
        x = ox + 40 + k * 44
        out.append("rect %d %d 6 %d fill=%s" % (x, oy + 10, h - 24, shade(roof, 0.9)))
    # The door frame.
    out.append("rect %d %d %d 6 fill=%s" % (ox + dl - 4, oy + dt - 6, DOOR[2] + 8, shade(roof, 0.8)))
    if stage >= 2:
        # Flower boxes under the window at the top stage.
        out += ["rect %d %d 64 10 fill=#6d4c41" % (ox + 14, oy + 84)]
        for k in range(5):
            out.append("ellipse %d %d 4 fill=%s" % (ox + 20 + 13 * k, oy + 84, ("#e57373", "#fff176", "#ba68c8")[k % 3]))
    return out


def roof(kind, stage, ox, oy):
    name, board, wall, colour, goods, inputs = kind
    w, h = ROOF[2], ROOF[3]
    out = ["polygon %d %d %d %d %d %d %d %d fill=%s stroke=%s width=2" % (
        ox + 2, oy + h - 4, ox + 40, oy + 8, ox + w - 40, oy + 8, ox + w - 2, oy + h - 4, colour, shade(colour, 0.6))]
    for k in range(1, 4):
        y = oy + 8 + k * (h - 12) // 4
        out.append("line %d %d %d %d colour=%s width=2" % (ox + 40 - k * 9, y, ox + w - 40 + k * 9, y, shade(colour, 0.75)))
    if stage >= 1 or name in SMOKERS:
        out.append("rect %d %d 18 28 fill=#8d6e63 stroke=#4e342e width=2" % (ox + w - 66, oy))
    if stage >= 2:
        out.append("rect %d %d %d 5 fill=#ffd54f" % (ox + 4, oy + h - 8, w - 8))
    return out


def board(kind, ox, oy):
    w, h = BOARD[2], BOARD[3]
    return ["rect %d %d %d %d radius=4 fill=#fff8e1 stroke=#5d4037 width=2" % (ox, oy, w, h),
            'text %d %d %d %d "%s" font=%s colour=#3e2723' % (ox + 2, oy + 2, w - 4, h - 4, kind[1], FONT)]


def emblem(kind, ox, oy):
    return ["ellipse %d %d 29 fill=#e3f2fd stroke=%s width=3" % (ox + 30, oy + 30, shade(kind[3], 0.7))] + \
        product(kind[4], ox + 6, oy + 6, 1.0)


def door_frames(kind, ox, oy):
    # Frame 0 closed, then swinging open on its left hinge until frame 4 shows the edge only.
    out = []
    w, h = DOOR[2], DOOR[3]
    for k in range(5):
        x = ox + k * w
        width = max(4, int(w * (1.0 - 0.22 * k)))
        out += ["rect %d %d %d %d fill=%s stroke=%s width=2" % (x, oy, width, h, shade(kind[3], 1.1), shade(kind[3], 0.5)),
                "ellipse %d %d 3 fill=#ffd54f" % (x + max(2, width - 8), oy + h // 2)]
    return out


def smoke_frames(ox, oy):
    # Frame 0 no smoke; frames 1 to 4 puffs rising from the chimney.
    out = []
    w, h = SMOKE[2], SMOKE[3]
    for k in range(1, 5):
        x = ox + k * w
        for n in range(3):
            y = oy + h - 12 - ((n * 20 + k * 5) % (h - 12))
            out.append("ellipse %d %d %d fill=#eeeeeec0" % (x + 16 + 6 * ((n + k) % 3), y, 7 + n * 2))
    return out


def picture(kind):
    name = kind[0]
    lines = ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.", "canvas %d %d" % SHEET]
    for stage in range(3):
        y = stage * ROW
        bx, by = SHEET_AT["Back"]
        lines += ["rect %d %d %d %d fill=#3e2723" % (bx, by + y, BACK[2], BACK[3]),
                  "rect %d %d %d 10 fill=#5d4037" % (bx, by + y + BACK[3] - 10, BACK[2])]
        dx, dy = SHEET_AT["Door"]
        lines += door_frames(kind, dx, dy + y)[:2]
        lines += house(kind, stage, SHEET_AT["House"][0], SHEET_AT["House"][1] + y)
        lines += roof(kind, stage, SHEET_AT["Roof"][0], SHEET_AT["Roof"][1] + y)
        lines += board(kind, SHEET_AT["Board"][0], SHEET_AT["Board"][1] + y)
        lines += emblem(kind, SHEET_AT["Emblem"][0], SHEET_AT["Emblem"][1] + y)
        sx, sy = SHEET_AT["Sack"]
        lines += ["rect %d %d %d %d radius=6 fill=#f5f5f5 stroke=#8d6e63 width=2" % (sx, sy + y, SACK[0], SACK[1])]
        fx, fy = SHEET_AT["DoorFrames"]
        lines += door_frames(kind, fx, fy + y)
    # The construction: scaffolding and planks.
    x, y = SCAFFOLD_AT
    lines += ["rect %d %d %d %d fill=#d7ccc8a0 stroke=#6d4c41 width=2" % (x + 8, y + 40, SCAFFOLD[2] - 16, SCAFFOLD[3] - 44)]
    for k in range(6):
        lines.append("rect %d %d 6 %d fill=#8d6e63" % (x + 10 + 46 * k, y + 10, SCAFFOLD[3] - 14))
    for k in range(4):
        lines.append("rect %d %d %d 6 fill=#a1887f" % (x + 6, y + 30 + 36 * k, SCAFFOLD[2] - 12))
    lines.append("line %d %d %d %d colour=#6d4c41 width=3" % (x + 14, y + 160, x + 240, y + 20))
    if name in SMOKERS:
        lines += smoke_frames(*SMOKE_AT)
    return lines


def quad(x, y, w, h, lift=0, lean=0):
    return "%d, %d, %d, %d, %d, %d, %d, %d" % (x + lean, y - lift, x + w + lean, y - lift, x, y + h, x + w, y + h)


def mesh_entry(name, image, src, box, frames):
    x, y, w, h = box
    l, t = src
    lines = ["%s =" % name, "{", '\tImage = "%s",' % image,
             "\tSrcRect = { %d, %d, %d, %d }," % (l, t, l + w, t + h), "\tNumsCell = { 2, 2 },",
             "\tMeshSize = { %d, %d }," % (w * 2, h * 2), "\tAnimation =", "\t{", "\t\tFramesList =", "\t\t{"]
    for time, lift, lean in frames:
        lines.append("\t\t\t{ %s, %s }," % (("%g" % time), quad(x, y, w, h, lift, lean)))
    return lines + ["\t\t},", "\t},", "}", ""]


# The stage's parts rock while it works: the roof and the board bob, the house breathes.
STILL = [(0, 0, 0), (0.6, 0, 0)]
BOB = [(0, 0, 0), (0.3, 3, 0), (0.6, 0, 0)]
SWAY = [(0, 0, 0), (0.2, 0, -2), (0.4, 0, 2), (0.6, 0, 0)]


def stage_set(kind, stage):
    name = kind[0]
    image = "buildings/%s.png" % name.lower()
    y = stage * ROW
    parts = [("Back", SHEET_AT["Back"], BACK, STILL), ("Door", SHEET_AT["Door"], DOOR, STILL),
             ("House", SHEET_AT["House"], HOUSE, [(0, 0, 0), (0.3, 2, 0), (0.6, 0, 0)]),
             ("Roof", SHEET_AT["Roof"], ROOF, BOB)]
    if name == "Juicer":
        parts.append(("Juice", None, JUICE, STILL))
    parts += [("Board", SHEET_AT["Board"], BOARD, SWAY), ("Emblem", SHEET_AT["Emblem"], EMBLEM, BOB)]
    if name == "Mill":
        # The sails stand at mesh 8, 7 and 6 of the stages: fewer sacks by the wall each stage.
        for k in range(2 - stage):
            parts.append(("Sack%d" % (k + 1), SHEET_AT["Sack"], (-30 - 30 * k, -4, SACK[0], SACK[1]), STILL))
        parts.append(("Sails", None, SAILS, STILL))
    if name in SMOKERS:
        parts.append(("Working", SMOKE_AT, SMOKE, STILL))
    lines = ["-- The %s at stage %d, drawn from its door cell: the room behind the door and the door (behind the" % (name, stage + 1),
             "-- characters), then the house, the roof, the name board and the product in the window.",
             "MeshList = { %s }" % ", ".join('"%s"' % p[0] for p in parts), ""]
    for part, at, box, frames in parts:
        if part == "Juice":
            lines += mesh_entry(part, "buildings/juice.png", (0, 0), box, frames)
        elif part == "Sails":
            lines += mesh_entry(part, "buildings/millsails.png", (0, 0), box, frames)
        elif part == "Working":
            lines += mesh_entry(part, image, at, box, frames)
        else:
            lines += mesh_entry(part, image, (at[0], at[1] + y), box, frames)
    return lines


def construction_set(kind):
    image = "buildings/%s.png" % kind[0].lower()
    x, y, w, h = SCAFFOLD
    frames = [(0, -h + 4, 0), (0.5, -h // 2, 0), (1.5, 0, 0)]
    lines = ["-- The %s being built: the scaffolding rises from the ground in a second and a half." % kind[0],
             'MeshList = { "Scaffold" }', ""]
    entry = mesh_entry("Scaffold", image, SCAFFOLD_AT, SCAFFOLD, [])
    # The scaffold grows from its foot: the top edge rises, the foot stays.
    at = entry.index("\t\t{") + 1
    for time, lift, _ in frames:
        entry.insert(at, "\t\t\t{ %g, %d, %d, %d, %d, %d, %d, %d, %d }," % (
            time, x, y - lift, x + w, y - lift, x, y + h, x + w, y + h))
        at += 1
    return lines + entry


def script(kind):
    name = kind[0]
    image = "buildings/%s.png" % name.lower()
    l, t, w, h = HOUSE
    lines = ["-- Written by tools/ArtScripts/buildingart.py: the %s's hit rectangle (left, top, right, bottom from" % name,
             "-- its door cell), the meshes of each stage drawn behind the characters, and its swinging doors.",
             "OffHRect = { %d, %d, %d, %d }" % (-l, -ROOF[1], l + w, t + h)]
    for stage in range(3):
        fx, fy = SHEET_AT["DoorFrames"]
        lines += ["BackIndex%d = 2" % (stage + 1),
                  "DoorOff%d = { %d, %d, %d, %d, 5 }" % (stage + 1, DOOR[0], DOOR[1], DOOR[2], DOOR[3]),
                  "Door%d = { Image = \"%s\", SrcRect = { %d, %d, %d, %d }, Animation = { FramesCols = 5, FramesRows = 1 } }" % (
                      stage + 1, image, fx, fy + stage * ROW, fx + 5 * DOOR[2], fy + stage * ROW + DOOR[3])]
    if name in SMOKERS:
        lines.append("-- The chimney's smoke: frame 0 at rest, 1 to 4 while it works.")
        x, y = SMOKE_AT
        for stage in range(3):
            lines.append("Working%d = { Image = \"%s\", SrcRect = { %d, %d, %d, %d }, Animation = { FramesCols = 5, FramesRows = 1 } }" % (
                stage + 1, image, x, y, x + 5 * SMOKE[2], y + SMOKE[3]))
    return lines


def sign_table(inputs):
    # The board asking for a worker: a boy's cap or a fairy's wings.
    image = "buildings/hire%s.png" % ("boy" if inputs == 1 else "fairy")
    lines = ["-- The board by a building without a worker, at its door: it swings in once when put up.",
             'MeshList = { "Board" }', ""]
    frames = [(0, 60, 0), (0.3, 0, -3), (0.5, 0, 3), (0.7, 0, 0)]
    return lines + mesh_entry("Board", image, (0, 0), (8, -100, 48, 56), frames)


def hire_picture(inputs):
    lines = ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.", "canvas 48 56",
             "rect 22 24 4 32 fill=#6d4c41", "rect 2 2 44 30 radius=4 fill=#fff8e1 stroke=#5d4037 width=2"]
    if inputs == 1:
        lines += ["ellipse 24 18 8 fill=#ffcc80", "polygon 14 14 34 14 30 8 18 8 fill=#1976d2",
                  "rect 12 13 26 3 fill=#0d47a1"]
    else:
        lines += ["ellipse 14 14 8 6 fill=#b3e5fcc0 stroke=#4fc3f7 width=1", "ellipse 34 14 8 6 fill=#b3e5fcc0 stroke=#4fc3f7 width=1",
                  "ellipse 24 17 6 fill=#f8bbd0", "ellipse 24 8 3 fill=#fff59d"]
    return lines


def signboards():
    # Frame 0 a blank board; frames 1 to 11 a board per kind with its name and product. The price goes in
    # the box from (69, 61) to (125, 83). A frame's shapes are drawn from the frame's own corner.
    lines = ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.", "canvas 1536 96", "grid 12 1"]
    for k in range(12):
        lines += ["frame %d" % k, "rect 20 60 8 36 fill=#6d4c41", "rect 100 60 8 36 fill=#6d4c41",
                  "rect 4 4 120 84 radius=6 fill=#f3e5ab stroke=#6d4c41 width=3",
                  "rect 69 61 56 22 radius=4 fill=#5d4037"]
        if k > 0:
            kind = KINDS[k - 1]
            lines += ['text 8 8 112 20 "%s" font=%s colour=#3e2723' % (kind[1], FONT)]
            lines += product(kind[4], 12, 34, 0.9)
    return lines


def write(path, lines):
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


os.makedirs(IMAGES, exist_ok=True)
for kind in KINDS:
    low = kind[0].lower()
    write(os.path.join(IMAGES, low + ".png.txt"), picture(kind))
    write(os.path.join(MEDIA, low + ".lua"), script(kind))
    for stage in range(3):
        write(os.path.join(MEDIA, "%s%d.building" % (low, stage + 1)), stage_set(kind, stage))
    write(os.path.join(MEDIA, low + "_up.building"), construction_set(kind))
for inputs in (1, 2):
    write(os.path.join(MEDIA, "s_table0%d.mesh" % inputs), sign_table(inputs))
    write(os.path.join(IMAGES, "hire%s.png.txt" % ("boy" if inputs == 1 else "fairy")), hire_picture(inputs))
write(os.path.join(IMAGES, "buybuilding.png.txt"), signboards())
write(os.path.join(MEDIA, "buybuilding.lua"), [
    "-- The signboard of a building for sale: frame 0 blank, then one per kind in the order of the kinds.",
    'BuyBuilding = { Image = "buildings/buybuilding.png", SrcRect = { 0, 0, 1536, 96 }, Animation = { FramesCols = 12, FramesRows = 1 } }'])
# The juice running in the juicer's tank (it scrolls down while the juicer works) and the mill's sails
# (they turn about their middle, so they keep clear of the picture's edge).
write(os.path.join(IMAGES, "juice.png.txt"), ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.",
                                               "canvas 28 40 fill=#ff9800"] +
      ["rect 0 %d 28 5 fill=#ffb74d" % (k * 10) for k in range(4)] + ["rect 4 0 4 40 fill=#ffffff60"])
write(os.path.join(IMAGES, "millsails.png.txt"), ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.",
                                                   "canvas 160 160"] +
      ["polygon 80 80 %s fill=#fafafa stroke=#6d4c41 width=2" % s for s in (
          "76 24 96 20 86 78", "136 76 140 96 82 86", "84 136 64 140 74 82", "24 84 20 64 78 74")] +
      ["ellipse 80 80 8 fill=#5d4037"])


def work_display():
    # The work display over a working building: the bar's frame, its fill, and the product icons of the kinds.
    lines = ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.", "canvas 308 64",
             "rect 0 0 104 16 radius=6 fill=#3e2723c0 stroke=#fff8e1 width=2",
             "rect 0 16 104 16 radius=6 gradient=#aed581,#33691e"]
    for k, kind in enumerate(KINDS):
        lines += ["ellipse %d 46 13 fill=#fff8e1 stroke=#5d4037 width=1.5" % (k * 28 + 14)]
        lines += product(kind[4], k * 28 + 2, 34, 0.5)
    return lines


def rope_table():
    # A rope's signboard for sale: a coil of rope on a post; the price in the box from (0, 21) to (70, 43).
    return ["# Written by tools/ArtScripts/buildingart.py: edit that, not this.", "canvas 74 90",
            "rect 33 40 8 50 fill=#6d4c41",
            "rect 2 16 70 32 radius=5 fill=#f3e5ab stroke=#6d4c41 width=2",
            "rect 6 21 62 22 radius=4 fill=#5d4037",
            "ellipse 37 9 12 7 stroke=#c8a165 width=4",
            "line 37 60 37 88 colour=#c8a165 width=3",
            "ellipse 37 70 9 5 stroke=#c8a165 width=3"]


write(os.path.join(IMAGES, "workdisplay.png.txt"), work_display())
write(os.path.join(IMAGES, "ropetable.png.txt"), rope_table())
write(os.path.join(MEDIA, "rope.lua"), [
    "-- Written by tools/ArtScripts/buildingart.py: the signboard over a rope column for sale.",
    'RopeTable = { Image = "buildings/ropetable.png", SrcRect = { 0, 0, 74, 90 }, Animation = { FramesCols = 1, FramesRows = 1 } }'])

-- Written by tools/ArtScripts/buildingart.py: the Packing's hit rectangle (left, top, right, bottom from
-- its door cell), the meshes of each stage drawn behind the characters, and its swinging doors.
OffHRect = { 192, 164, 64, 24 }
BackIndex1 = 2
DoorOff1 = { 8, -56, 48, 76, 5 }
Door1 = { Image = "buildings/packing.png", SrcRect = { 0, 132, 240, 208 }, Animation = { FramesCols = 5, FramesRows = 1 } }
BackIndex2 = 2
DoorOff2 = { 8, -56, 48, 76, 5 }
Door2 = { Image = "buildings/packing.png", SrcRect = { 0, 348, 240, 424 }, Animation = { FramesCols = 5, FramesRows = 1 } }
BackIndex3 = 2
DoorOff3 = { 8, -56, 48, 76, 5 }
Door3 = { Image = "buildings/packing.png", SrcRect = { 0, 564, 240, 640 }, Animation = { FramesCols = 5, FramesRows = 1 } }

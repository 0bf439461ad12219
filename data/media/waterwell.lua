-- The well's pictures. Waterwell1 to Waterwell3: the well at each upgrade level, its winch turning from
-- frame to frame (18, 16 and 13 frames). Pail01 to Pail03: the three pails coming up, 14 frames each.
Waterwell1 = { Image = "well/waterwell1.png", SrcRect = { 0, 0, 660, 330 }, Animation = { FramesCols = 6, FramesRows = 3 } }
Waterwell2 = { Image = "well/waterwell2.png", SrcRect = { 0, 0, 440, 440 }, Animation = { FramesCols = 4, FramesRows = 4 } }
Waterwell3 = { Image = "well/waterwell3.png", SrcRect = { 0, 0, 1430, 110 }, Animation = { FramesCols = 13, FramesRows = 1 } }
Pail01 = { Image = "well/pail01.png", SrcRect = { 0, 0, 224, 96 }, Animation = { FramesCols = 7, FramesRows = 2 } }
Pail02 = { Image = "well/pail02.png", SrcRect = { 0, 0, 224, 96 }, Animation = { FramesCols = 7, FramesRows = 2 } }
Pail03 = { Image = "well/pail03.png", SrcRect = { 0, 0, 224, 96 }, Animation = { FramesCols = 7, FramesRows = 2 } }

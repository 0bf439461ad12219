-- The crops of a garden bed, one 64 x 64 frame per growth step, the soil line 6 pixels above each
-- frame's foot; the beds pick frames by their crops' frame scripts. Written by
-- tools/ArtScripts/cropart.py with the pictures it describes.
CarrotCenter = { Image = "crops/carrotcenter.png", SrcRect = { 0, 0, 448, 64 }, Animation = { FramesCols = 7, FramesRows = 1, NumFrames = 7 } }
CarrotRight = { Image = "crops/carrotright.png", SrcRect = { 0, 0, 384, 64 }, Animation = { FramesCols = 6, FramesRows = 1, NumFrames = 6 } }
CarrotLeft = { Image = "crops/carrotleft.png", SrcRect = { 0, 0, 384, 64 }, Animation = { FramesCols = 6, FramesRows = 1, NumFrames = 6 } }
Tomato = { Image = "crops/tomato.png", SrcRect = { 0, 0, 512, 448 }, Animation = { FramesCols = 8, FramesRows = 7, NumFrames = 52 } }
PotatoesCenter = { Image = "crops/potatoescenter.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 16 } }
PotatoesRight = { Image = "crops/potatoesright.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 16 } }
PotatoesLeft = { Image = "crops/potatoesleft.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 16 } }
PotatoesD = { Image = "crops/potatoesd.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 12 } }
SunflowerM = { Image = "crops/sunflowerm.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 16 } }
SunflowerF1 = { Image = "crops/sunflowerf1.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 9 } }
SunflowerF3 = { Image = "crops/sunflowerf3.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 9 } }
SunflowerF2 = { Image = "crops/sunflowerf2.png", SrcRect = { 0, 0, 512, 128 }, Animation = { FramesCols = 8, FramesRows = 2, NumFrames = 9 } }
WheatCenter = { Image = "crops/wheatcenter.png", SrcRect = { 0, 0, 512, 256 }, Animation = { FramesCols = 8, FramesRows = 4, NumFrames = 28 } }
WheatRight = { Image = "crops/wheatright.png", SrcRect = { 0, 0, 512, 320 }, Animation = { FramesCols = 8, FramesRows = 5, NumFrames = 33 } }
WheatLeft = { Image = "crops/wheatleft.png", SrcRect = { 0, 0, 512, 256 }, Animation = { FramesCols = 8, FramesRows = 4, NumFrames = 31 } }

-- The thought bubble over a character (frames by what it means, see images/chars/dream.png.txt) and the two
-- rows of counts beside a customer's bubble: the goods he still wants and how many in all.
CharDream = { Image = "chars/dream.png", SrcRect = { 0, 0, 1000, 256 }, Animation = { FramesCols = 10, FramesRows = 4, NumFrames = 38 } }
DreamNum = { Image = "chars/dreamnum.png", SrcRect = { 0, 0, 120, 24 }, Animation = { FramesCols = 5 } }
DreamNum1 = { Image = "chars/dreamnum.png", SrcRect = { 0, 24, 120, 48 }, Animation = { FramesCols = 5 } }

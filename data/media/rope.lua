-- Written by tools/ArtScripts/buildingart.py: the signboard over a rope column for sale.
RopeTable = { Image = "buildings/ropetable.png", SrcRect = { 0, 0, 74, 90 }, Animation = { FramesCols = 1, FramesRows = 1 } }

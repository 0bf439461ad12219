-- The task icons drawn in a row beside each object that takes orders: frame 0 a free slot, 1 a closed slot,
-- 2 to 4 the well's tasks, then one frame per task of the gardens and buildings (see gui/tasklist.png).
BuildingTaskList = { Image = "gui/tasklist.png", SrcRect = { 0, 0, 253, 92 }, Animation = { FramesCols = 11, FramesRows = 4, NumFrames = 43 } }

-- The work display over a working building: the bar's frame, its fill (drawn as far as the work has come)
-- and the product of each kind, in the order of the kinds (see buildings/workdisplay.png).
Progressbar = { Image = "buildings/workdisplay.png", SrcRect = { 0, 0, 104, 16 }, Animation = { FramesCols = 1, FramesRows = 1 } }
Progressbar1 = { Image = "buildings/workdisplay.png", SrcRect = { 0, 16, 104, 32 }, Animation = { FramesCols = 1, FramesRows = 1 } }
IconsProgressList = { Image = "buildings/workdisplay.png", SrcRect = { 0, 32, 308, 60 }, Animation = { FramesCols = 11, FramesRows = 1 } }

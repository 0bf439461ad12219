-- The task icons drawn in a row beside each object that takes orders: frame 0 a free slot, 1 a closed slot,
-- 2 to 4 the well's tasks, then one frame per task of the gardens and buildings (see gui/tasklist.png).
BuildingTaskList = { Image = "gui/tasklist.png", SrcRect = { 0, 0, 253, 92 }, Animation = { FramesCols = 11, FramesRows = 4, NumFrames = 43 } }

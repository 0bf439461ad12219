-- The level loading screen. The fairy and the boy stand at these places beside the girl (or in front of
-- the gardener); alone together they step closer. The fence and the ground grow with the progress.
Background = { Image = "loading/level_back.jpg", Pos = { 0, 0 } }
BackgroundFence = { Image = "loading/level_fence_back.png", Pos = { 0, 470 } }
Fence = { Image = "loading/level_fence.png", Pos = { 0, 548 } }
Ground = { Image = "loading/level_ground.png", Pos = { 0, 672 } }
Fairy = { Image = "loading/fairy.png", Pos = { 290, 400 } }
Gardener = { Image = "loading/gardener.png", Pos = { 447, 488 } }
Girl = { Image = "loading/girl.png", Pos = { 452, 396 } }
Boy = { Image = "loading/boy.png", Pos = { 620, 430 } }

-- What the level loading screen's pop-ups share. The build writes these lines at the head of each
-- loading_N.lua of data/loading, so that a pop-up is one line: its picture, its size and where and when it
-- comes up.
--
-- Played once the level is loaded: a picture pops up out of the ground along the fence and settles (the
-- sets are drawn 45 pixels lower than these points). It plays once, in under a second.

-- image: the picture (its first size x size pixels, drawn at twice that); x: the middle of its column;
-- delay: how long it waits in the ground, so that the six come up one after the other.
local function PopUp(image, size, x, delay)
	local half, top = size / 2, 576 - size
	local function Square(t, y)
		return { t, x - half, y, x + half, y, x - half, y + size, x + half, y + size }
	end
	-- time, then the top-left, top-right, bottom-left and bottom-right points; before it rises the
	-- picture is a point in the ground
	local frames = { { 0, x, 600, x, 600, x, 600, x, 600 } }
	if delay > 0 then
		table.insert(frames, { delay, x, 600, x, 600, x, 600, x, 600 })
	end
	table.insert(frames, Square(delay + 0.25, top))
	table.insert(frames, Square(delay + 0.4, top + 24))

	MeshList = { "Pop" }
	ImageList = { image }
	Pop = {
		Image = image,
		SrcRect = { 0, 0, size, size },
		NumsCell = { 2, 2 },
		MeshSize = { size * 2, size * 2 },
		Animation = { FramesList = frames },
	}
end

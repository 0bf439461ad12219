-- What the clips' picture sets share. The build writes these lines at the head of each set of data/clips,
-- so that a set lists its meshes alone. A mesh is one part of a picture, the rectangle src = { left, top,
-- right, bottom } of an image, drawn over a grid of points; its key frames give the time in seconds and
-- where every point stands (row by row from the top left), and the points move evenly from one key frame
-- to the next. A mesh stops at its last key frame; one with a single key frame stands still from the start.

-- A mesh of cols x rows points over src, with its key frames.
local function Mesh(image, src, cols, rows, frames)
	local w, h = src[3] - src[1], src[4] - src[2]
	return { Image = image, SrcRect = src, NumsCell = { cols, rows },
		MeshSize = { w * cols / (cols - 1), h * rows / (rows - 1) }, Animation = { FramesList = frames } }
end

-- The four corners of a w x h part whose top-left corner is at (x, y): the top edge shifted by lean
-- (a sway: positive leans right) and the whole part scaled by s about the middle of its bottom edge.
local function Corners(x, y, w, h, lean, s)
	s = s or 1
	local mx, by = x + w / 2, y + h
	local left, right, top = mx - w * s / 2, mx + w * s / 2, by - h * s
	return left + (lean or 0), top, right + (lean or 0), top, left, by, right, by
end

-- A part that moves: each key is { time, x, y [, lean [, scale]] }, the part's top-left corner at (x, y).
local function Part(image, src, keys)
	local w, h = src[3] - src[1], src[4] - src[2]
	local frames = {}
	for i, k in ipairs(keys) do
		frames[i] = { k[1], Corners(k[2], k[3], w, h, k[4], k[5]) }
	end
	return Mesh(image, src, 2, 2, frames)
end

-- A part that stands still with its top-left corner at (x, y).
local function Still(image, src, x, y)
	return Part(image, src, { { 0, x, y } })
end

-- A part standing at (x, y) whose top sways by up to amount pixels each way, once every period seconds,
-- for length seconds.
local function Sway(image, src, x, y, amount, period, length)
	local keys, t, side = {}, 0, 1
	while t <= length do
		keys[#keys + 1] = { t, x, y, side * amount }
		t, side = t + period / 2, -side
	end
	return Part(image, src, keys)
end

-- A part that goes from (x0, y0) to (x1, y1) between the times t0 and t1, bobbing up and down by bob
-- pixels in steps of step seconds on the way (a bird's wing beats, a walker's steps).
local function Travel(image, src, t0, x0, y0, t1, x1, y1, bob, step)
	local keys, t, up = { { 0, x0, y0 } }, t0, true
	while t < t1 do
		local f = (t - t0) / (t1 - t0)
		keys[#keys + 1] = { t, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f + (up and 0 or bob) }
		t, up = t + step, not up
	end
	keys[#keys + 1] = { t1, x1, y1 }
	return Part(image, src, keys)
end

-- A part at (x, y) that grows from scale s0 to s1 (about the middle of its bottom edge) between t0 and t1.
local function Grow(image, src, x, y, t0, s0, t1, s1)
	return Part(image, src, { { 0, x, y, 0, s0 }, { t0, x, y, 0, s0 }, { t1, x, y, 0, s1 } })
end

-- Bands of one whole-screen picture, top to bottom, each its own mesh standing still: the edges are the
-- rows where one band ends and the next begins.
local function Band(image, top, bottom)
	return Still(image, { 0, top, 1024, bottom }, 0, top)
end

-- A part turned about a pivot: each key is { time, angle in degrees (positive turns clockwise) }; the
-- pivot is (px, py) inside the part, which stands with its top-left corner at (x, y) when not turned.
local function Swing(image, src, x, y, px, py, keys)
	local w, h = src[3] - src[1], src[4] - src[2]
	local cx, cy = x + px, y + py
	local function Turn(ax, ay, c, s)
		local dx, dy = ax - cx, ay - cy
		return cx + c * dx - s * dy, cy + s * dx + c * dy
	end
	local frames = {}
	for i, k in ipairs(keys) do
		local a = math.rad(k[2])
		local c, s = math.cos(a), math.sin(a)
		local x0, y0 = Turn(x, y, c, s)
		local x1, y1 = Turn(x + w, y, c, s)
		local x2, y2 = Turn(x, y + h, c, s)
		local x3, y3 = Turn(x + w, y + h, c, s)
		frames[i] = { k[1], x0, y0, x1, y1, x2, y2, x3, y3 }
	end
	return Mesh(image, src, 2, 2, frames)
end

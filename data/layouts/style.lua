-- The look every game window shares. The build writes these lines at the head of each layout of
-- data/layouts, so a window is described by its elements alone; what follows them is the window's own.
-- Elements are listed in drawing order (a list keeps its order; named keys would not).

local TitleFont = "font02.fnt"
local BodyFont = "font01.fnt"
local ButtonFont = "fonts/button22.fnt"
local Ink = { 0.29, 0.17, 0.07, 1 }
local White = { 1, 1, 1, 1 }
-- The outlined face sets its letters wide apart; its titles and labels draw them a little closer.
local Close = 0.86

-- Button colours, columns of gui/buttons.png: green goes ahead, red goes back, blue opens something else.
local Green, Red, Blue = 0, 1, 2

-- A window framed in wood, its top-left corner at (x, y), w x h pixels, with its elements.
local function Window(x, y, w, h, elements)
	local window = { Image = "gui/frame.png", Pos = { x, y }, SrcRect = { 0, 0, 128, 128 },
		WinEx = { WinSize = { w, h }, AngleScrSize = { 40, 40 } } }
	for i, element in ipairs(elements) do
		window[i] = element
	end
	return window
end

-- Words in the outlined title face, centred in their area (left, top, right, bottom): white, for wood.
local function Heading(name, caption, left, top, right, bottom)
	return { Type = "text", Name = name, Caption = caption, Font = TitleFont, Colour = White, SRatio = Close,
		TextArea = { left, top, right, bottom }, HAlign = "center", VAlign = "center" }
end

-- The plaque and, on it, the title of a window w pixels wide.
local function Plaque(name, w)
	return { Type = "image", Name = name, Image = "gui/titleplate.png", Pos = { (w - 360) / 2, 12 } }
end
local function Title(name, caption, w)
	return Heading(name, caption, (w - 360) / 2, 12, (w + 360) / 2, 68)
end

-- Text in the body font, wrapped in its area (left, top, right, bottom); align is "center" or nil (left).
local function Text(name, caption, left, top, right, bottom, align)
	return { Type = "text", Name = name, Caption = caption, Font = BodyFont, Colour = Ink,
		TextArea = { left, top, right, bottom }, HAlign = align, VAlign = "center" }
end

-- A push button w x h of one column of a sheet that shows its four looks one above the other, with its
-- caption (if any) on it in a font.
local function SheetButton(name, caption, x, y, image, column, w, h, font, ratio)
	local left = column * w
	local function Label(colour, down)
		return { Font = font, TextArea = { 0, down, w, h - 3 + down }, Colour = colour, SRatio = ratio,
			HAlign = "center", VAlign = "center" }
	end
	return { Type = "button", Name = name, Image = image, Pos = { x, y }, Caption = caption,
		Normal = { left, 0, left + w, h }, Over = { left, h, left + w, 2 * h },
		Pressed = { left, 2 * h, left + w, 3 * h }, Disabled = { left, 3 * h, left + w, 4 * h },
		TextNormal = Label(White, 0), TextOver = Label({ 1, 1, 0.8, 1 }, 0), TextPressed = Label({ 0.9, 0.9, 0.8, 1 }, 3) }
end

-- A 220 x 52 push button of one colour (gui/buttons.png) with its caption on it.
local function Button(name, caption, x, y, colour)
	return SheetButton(name, caption, x, y, "gui/buttons.png", colour, 220, 52, ButtonFont, Close)
end

-- A 72 x 36 button of gui/smallbuttons.png: column 0 green, 1 amber.
local function SmallButton(name, caption, x, y, colour)
	return SheetButton(name, caption, x, y, "gui/smallbuttons.png", colour, 72, 36, BodyFont, 1)
end

-- A question or a notice: a 540 x 280 window in the middle of the screen.
local function Dialog(elements)
	return Window(242, 244, 540, 280, elements)
end

-- A picture; src (left, top, right, bottom) picks a part of it.
local function Picture(name, image, x, y, src)
	return { Type = "image", Name = name, Image = image, Pos = { x, y }, SrcRect = src }
end

-- A 240-pixel slider across, or a scroll bar h pixels (at most 420) down.
local function Slider(name, x, y)
	return { Type = "slider", Name = name, Image = "gui/slider.png", Pos = { x, y },
		Track = { 0, 0, 240, 24 }, Full = { 0, 28, 240, 52 }, Thumb = { 0, 56, 32, 92 } }
end
local function ScrollBar(name, x, y, h)
	return { Type = "slider", Name = name, Image = "gui/slider.png", Pos = { x, y }, Horizontal = 0,
		Track = { 250, 0, 274, h }, Full = { 250, 0, 274, h }, Thumb = { 40, 56, 76, 88 } }
end

local function CheckBox(name, x, y)
	return { Type = "checkbox", Name = name, Image = "gui/checkbox.png", Pos = { x, y },
		Checked = { 40, 0, 80, 40 }, Unchecked = { 0, 0, 40, 40 } }
end

-- A 300 x 48 field for a name of at most maxChars characters. Its cursor is the bar glyph of the body font,
-- which the build writes above these lines as it finds it in the baked font.
local function Edit(name, x, y, maxChars)
	return { Type = "edit", Name = name, Image = "gui/edit.png", Pos = { x, y }, SrcRect = { 0, 0, 300, 48 },
		Font = BodyFont, CursorRect = BodyFontBar, MaxChars = maxChars }
end

-- A 300 x 250 list of seven rows, with its two scroll buttons to its right. The engine writes the rows in
-- white, so the list is dark.
local function List(name, x, y)
	local function Arrow(suffix, column, top)
		return SheetButton(name .. suffix, nil, x + 306, top, "gui/arrows.png", column, 36, 36)
	end
	return { Type = "list", Name = name, Image = "gui/list.png", Pos = { x, y }, Font = BodyFont,
		SrcRect = { 0, 0, 300, 250 }, ListRect = { 10, 13, 290, 237 },
		Hover = { 0, 256, 280, 288 }, Select = { 0, 288, 280, 320 },
		But_Top = Arrow("_UP", 0, y), But_Bottom = Arrow("_DOWN", 1, y + 214) }
end

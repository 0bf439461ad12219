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

-- A 220 x 52 push button of one colour with its caption on it.
local function Button(name, caption, x, y, colour)
	local left = colour * 220
	local label = { 0, 0, 220, 49 }
	return { Type = "button", Name = name, Image = "gui/buttons.png", Pos = { x, y }, Caption = caption,
		Normal = { left, 0, left + 220, 52 }, Over = { left, 52, left + 220, 104 },
		Pressed = { left, 104, left + 220, 156 }, Disabled = { left, 156, left + 220, 208 },
		TextNormal = { Font = ButtonFont, TextArea = label, Colour = White, SRatio = Close, HAlign = "center", VAlign = "center" },
		TextOver = { Font = ButtonFont, TextArea = label, Colour = { 1, 1, 0.8, 1 }, SRatio = Close, HAlign = "center",
			VAlign = "center" },
		TextPressed = { Font = ButtonFont, TextArea = { 0, 3, 220, 52 }, Colour = { 0.9, 0.9, 0.8, 1 }, SRatio = Close,
			HAlign = "center", VAlign = "center" } }
end

-- A 72 x 36 button of gui/smallbuttons.png: column 0 green, 1 amber.
local function SmallButton(name, caption, x, y, colour)
	local left = colour * 72
	local label = { 0, 0, 72, 34 }
	return { Type = "button", Name = name, Image = "gui/smallbuttons.png", Pos = { x, y }, Caption = caption,
		Normal = { left, 0, left + 72, 36 }, Over = { left, 36, left + 72, 72 },
		Pressed = { left, 72, left + 72, 108 }, Disabled = { left, 108, left + 72, 144 },
		TextNormal = { Font = BodyFont, TextArea = label, Colour = White, HAlign = "center", VAlign = "center" },
		TextOver = { Font = BodyFont, TextArea = label, Colour = { 1, 1, 0.8, 1 }, HAlign = "center", VAlign = "center" },
		TextPressed = { Font = BodyFont, TextArea = { 0, 3, 72, 36 }, Colour = White, HAlign = "center", VAlign = "center" } }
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
		local left = column * 36
		return { Name = name .. suffix, Image = "gui/arrows.png", Pos = { x + 306, top },
			Normal = { left, 0, left + 36, 36 }, Over = { left, 36, left + 36, 72 },
			Pressed = { left, 72, left + 36, 108 }, Disabled = { left, 108, left + 36, 144 } }
	end
	return { Type = "list", Name = name, Image = "gui/list.png", Pos = { x, y }, Font = BodyFont,
		SrcRect = { 0, 0, 300, 250 }, ListRect = { 10, 13, 290, 237 },
		Hover = { 0, 256, 280, 288 }, Select = { 0, 288, 280, 320 },
		But_Top = Arrow("_UP", 0, y), But_Bottom = Arrow("_DOWN", 1, y + 214) }
end

-- The about window: a page that scrolls behind the view (ViewClipArea, on the screen) by up to the height of
-- ObjectsArea, made of the items of AboutViewData placed from the window's top-left corner.
AboutGui = Window(212, 104, 600, 560, {
	Plaque("ABOUT_PLAQUE", 600),
	Title("ABOUT_TITLE_TEXT", "ABOUT_TITLE", 600),
	ScrollBar("ABOUT_SLIDER", 540, 84, 390),
	Button("ABOUT_OK_BUTTON", "BUTTON_OK", 190, 488, Green),
})

ViewClipArea = { 252, 188, 752, 574 }
ObjectsArea = { 0, 0, 500, 160 }

local function Page(caption, top, bottom, font, colour)
	return { Type = "Text", Pos = { 44, top }, Data = { Font = font or BodyFont, Caption = caption, Colour = colour or Ink,
		TextArea = { 0, 0, 490, bottom - top }, HAlign = "center", VAlign = "center" } }
end
AboutViewData = {
	{ Type = "Sprite", Pos = { 44, 92 }, Data = { Image = "sprites/apple.png", SrcRect = { 0, 0, 64, 64 }, Colour = { 1, 1, 1, 1 } } },
	Page("ABOUT_GAME", 90, 140, TitleFont, White),
	Page("ABOUT_STORY", 150, 250),
	Page("ABOUT_ENGINE", 260, 340),
	Page("ABOUT_LIBRARIES", 350, 430),
	Page("ABOUT_FONTS", 440, 490),
	Page("ABOUT_THANKS", 500, 550),
	{ Type = "AnimatedSprite", Pos = { 420, 512 }, Data = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 },
		Animation = { FramesCols = 4, Speed = 10, Loop = 1 } } },
}

-- The story clips' subtitles: the outlined title face in white, centred low on the picture, two lines at
-- most. The clips fade its alpha in and out.
Text = {
	Font = "font02.fnt", Colour = { 1, 1, 1, 1 }, SizeW = 1, SizeH = 1, SRatio = 0.86, HRatio = 1,
	TextArea = { 60, 640, 964, 748 }, HAlign = "center", VAlign = "center",
}

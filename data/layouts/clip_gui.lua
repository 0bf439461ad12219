-- The story clips' skip button, in the top right corner, clear of the subtitles at the bottom.
clip_gui = {
	Pos = { 790, 14 },
	Button("CLIP_SKIP_BUTTON", "CLIP_SKIP", 0, 0, Blue),
}

-- The autumn sky of the level backdrop: a picture as wide as the screen and as high as the sky above the
-- hills, drawn by its one key with its top-left corner at the screen's (the quad's middle 512, 112 from the
-- key's point 0, 0). MoveUV drifts its clouds slowly to the left; the picture's two ends meet.
Sky =
{
	Image = "bk03_sky.jpg",
	MoveUV = { 0.004, 0 },
	DrawEx = { { 0, 0, 1, 1, 0, 512, 112, 0 } },
}

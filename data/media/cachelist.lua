-- Pictures loaded while the start-up progress screen shows, so that the first screens draw without a
-- pause: the border strips, the cursor, the sheets of the game's fonts and the window and button pictures.
-- The splash pictures are not here: they are shown, and let go, before this list is read.
List =
{
	"topborder.jpg",
	"leftborder.jpg",
	"cursor.png",
	"font01.png",
	"font02.png",
	"font04.png",
	"gui/frame.png",
	"gui/titleplate.png",
	"gui/buttons.png",
	"gui/slider.png",
	"gui/checkbox.png",
	"gui/list.png",
	"gui/arrows.png",
	"gui/edit.png",
}

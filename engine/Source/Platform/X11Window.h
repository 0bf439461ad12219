#pragma once
// What the X server itself says of the game's window, where SDL's figures stand for what was asked: SDL
// reports the desktop's size for a window asked to cover it, whether or not anybody made it do so. Off an X
// display (another video driver, or a build without Xlib) every function answers false and the caller keeps
// SDL's answer.

struct SDL_Window;
union SDL_Event;

namespace Corvane::Platform::X11 {

// The window's size as the X server has it now (a round trip).
bool ServerSize(SDL_Window* window, int& width, int& height);
// The size the event carries when it is the X server's notice that the window's size or place changed. SDL
// passes such notices on only while its window-manager events are on (WatchServer).
bool ConfiguredSize(SDL_Window* window, const SDL_Event& event, int& width, int& height);
// Turns SDL's window-manager events on, for ConfiguredSize and FrameNotice.
void WatchServer();
// The window manager's frame around a window, in pixels on each side.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};
// Whether the event is the window manager's notice that it changed the window's frame (it tells so once the
// window has the frame, which a window leaving full screen has only some time after it asked), and the frame
// it tells of (none when it took the figures away).
bool FrameNotice(SDL_Window* window, const SDL_Event& event, FrameExtents& frame);
// Where no window manager runs, nobody gives the keyboard focus to a window that another client took it from:
// a click on the window asks for it, and this gives it the focus and raises it. Elsewhere the manager does.
void TakeFocus(SDL_Window* window);
// Whether the window is on an X display where no window manager makes a window full screen when asked to (a
// bare X server, a kiosk, a virtual one): there a window covers the desktop only by being placed so.
bool FullScreenLeftToClient(SDL_Window* window);

} // namespace Corvane::Platform::X11

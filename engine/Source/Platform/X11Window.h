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
// Turns SDL's window-manager events on, for ConfiguredSize.
void WatchServer();
// Whether the window is on an X display where no window manager makes a window full screen when asked to (a
// bare X server, a kiosk, a virtual one): there a window covers the desktop only by being placed so.
bool FullScreenLeftToClient(SDL_Window* window);

} // namespace Corvane::Platform::X11

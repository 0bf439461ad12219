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
// Turns SDL's window-manager events on, for ConfiguredSize and FrameMayHaveChanged, and keeps what the server
// refuses from ending the program.
void WatchServer();
// The window manager's frame around a window, in pixels on each side.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};
// Whether the event may tell of another frame around the window: the window was framed or unframed (a manager
// that starts or ends), moved or resized (a manager that frames it anew, or takes it out of full screen),
// shown again, or the manager's figures for its frame changed.
bool FrameMayHaveChanged(SDL_Window* window, const SDL_Event& event);
// The frame around the window now: the one the window manager tells of, or where it tells none (twm, i3), the
// one its frame window stands as around the window. None where no manager runs, whatever figures one that ended
// left on the window, and no figures that would leave the window less than a quarter of the screen, whoever
// wrote them. False off an X display.
bool Frame(SDL_Window* window, FrameExtents& frame);
// Asks that the window's client area stand at (x, y) on the screen, its frame around it, however the window
// manager takes a place asked for (some as the frame's corner, some as the client's, some offset by their own
// border): the window asks to keep its client area where asked (static gravity), which twm, fluxbox, icewm
// and openbox honour and i3 does for every window, and the place is asked for as it is, without the frame
// figures SDL would take it less by. False off an X display.
bool MoveClientArea(SDL_Window* window, int x, int y);
// Asks that the window's client area be of this size, where it stands: SDL would also move a window of a fixed
// size by the frame figures it last read (whoever wrote them) and raise it, and a manager that sees the pointer
// leave the frame meanwhile (twm) gives the focus to what the pointer passed over. A window of a fixed size keeps
// it. False off an X display.
bool ResizeClientArea(SDL_Window* window, int width, int height);
// Whether the event is the X server's notice that the window was unmapped, or that it lost the focus.
bool UnmapNotice(SDL_Window* window, const SDL_Event& event);
bool FocusOutNotice(SDL_Window* window, const SDL_Event& event);
// Whether the window's manager holds it iconic (minimised). False off an X display.
bool Iconic(SDL_Window* window);
// Whether a manager that names itself runs and has not yet taken the window (it started after the window showed,
// and is about to). False off an X display.
bool NotYetManaged(SDL_Window* window);
// Where the window's client area stands on the screen now (a round trip). False off an X display.
bool ClientArea(SDL_Window* window, int& x, int& y);
// Where no window manager runs, or one that names itself nowhere (twm), nobody gives the keyboard focus to a
// window clicked: a click on the window asks for it, and this gives it the focus and raises it. A manager that
// names itself gives it.
void TakeFocus(SDL_Window* window);
// Whether the event tells that the window lost the focus to the pointer's window (PointerRoot) while the pointer
// stands in it, where no manager that names itself runs: twm does so when it sees the pointer leave the window's
// frame and the window was moved back under it before twm looked. Keys reach the window then, but as to a
// window without the focus: the focus is taken again.
bool FocusLeftUnderPointer(SDL_Window* window, const SDL_Event& event);
// The window a manager took the window into (its frame), asked of the server; 0 where it stands on the root, or
// off an X display.
unsigned long FrameParent(SDL_Window* window);
// Whether the event tells that a part of the window is to be drawn again: it is shown. False off an X display.
bool ExposeNotice(SDL_Window* window, const SDL_Event& event);
// Whether the window is shown and its manager holds it out of full screen, or it does not cover the desktop, as a
// manager may leave a window that asked for full screen while it was taking the window into a frame on a slow
// machine.
bool FullScreenDropped(SDL_Window* window);
// Asks the manager, once more, to make the window full screen.
void AskFullScreen(SDL_Window* window);
// Whether the window is on an X display where no window manager makes a window full screen when asked to (a
// bare X server, a kiosk, a virtual one, twm): there a window covers the desktop only by being placed so.
bool FullScreenLeftToClient(SDL_Window* window);

} // namespace Corvane::Platform::X11

#pragma once
// The one top-level window: created with a client size, placed windowed or as a desktop-size borderless
// window, and the source of the window messages the application handles.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/X11Window.h"

union SDL_Event;

namespace Corvane::Platform {

// The messages of the window that reach the application's message hook.
enum class MessageType {
    None,
    Quit,        // the loop must end (posted after Destroy has been handled)
    Close,       // the user asked to close the window
    Destroy,     // the window is being destroyed
    Activate,    // wParam 1 when the window becomes the active one, 0 when it stops being it
    ActivateApp, // wParam 1 when the program comes to the front, 0 when it goes to the back
    KillFocus,   // the window lost the keyboard focus
    SetCursor,   // the pointer moved; lParam is kHitClient inside the client area, kHitNowhere outside
    SysCommand,  // wParam the command (kCommandMinimize, kCommandKeyMenu); lParam 13 for Alt+Enter
    Paint,       // the window's contents were exposed
    FrameChanged, // the window manager's frame around the window took another size: a windowed place worked
                  // out with the old one may no longer fit the work area
};

constexpr int64_t kHitNowhere = 0;
constexpr int64_t kHitClient = 1;
constexpr int64_t kCommandMinimize = 0xF020;
constexpr int64_t kCommandKeyMenu = 0xF100;
constexpr int64_t kKeyMenuEnter = 13;

struct WindowMessage {
    MessageType type = MessageType::None;
    int64_t wParam = 0;
    int64_t lParam = 0;
};

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Sizes of the window decoration and the screen that the windowed placement needs.
struct ScreenMetrics {
    Area workArea;      // the desktop less panels and docks
    int frame = 0;      // border thickness on one side
    int caption = 0;    // title bar height
    int desktopWidth = 0;
    int desktopHeight = 0;
};

class Window {
public:
    // Creates the window (hidden until Show) with the given client size, ready for an OpenGL context.
    // Returns null when the display cannot be opened.
    static std::unique_ptr<Window> Create(const std::string& caption, int clientWidth, int clientHeight);

    // A display of this size in place of the real one (0 x 0: the real one again), for headless drivers:
    // the offscreen video driver's display is fixed at 1024 x 768 and its windows cannot change size. The
    // desktop and the work area report this size, and windows made from now on have it as their client
    // area in either mode. The window that exists takes the new size at once, as a window covering the
    // desktop does when the desktop's mode changes (the offscreen driver's surface keeps the size it was
    // made with: the window's picture is its lower left part, so the window should not grow past it).
    static void SetVirtualDisplay(int width, int height);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetCaption(const std::string& utf8Caption);
    // An icon from 32-bit A8R8G8B8 pixels.
    void SetIcon(const uint32_t* argb, int width, int height);
    void Show();
    void Minimise();
    void Raise();

    // Windowed: the given client size with its outer top-left corner at (x, y) on the screen.
    void PlaceWindowed(int x, int y, int clientWidth, int clientHeight);
    // Full screen: a borderless window covering the desktop. The window manager makes it so where one runs that
    // can; elsewhere the window is placed so itself.
    void PlaceFullscreen();

    // The client area's current size in pixels as the window really has it, whatever was asked of it last
    // (0 x 0 while minimised).
    int ClientWidth() const;
    int ClientHeight() const;
    // The size of the window's picture in pixels (the client area's, more on a display that scales windows).
    void PictureSize(int& width, int& height) const;
    bool IsMinimised() const;

    ScreenMetrics QueryMetrics() const;

    // The SDL window, for the platform's own graphics device only.
    void* NativeHandle() const { return mHandle; }

private:
    explicit Window(void* handle) : mHandle(handle) {}
    // Takes the window system's own figure for the window's size, where it has one SDL may not share.
    void AskServerSize();
    // Takes the window system's notices SDL does not pass on: the window's size, its frame, and a click (or a
    // focus dropped under the pointer) that must bring the focus back where nobody else would.
    static int WatchWindowSystem(void* window, SDL_Event* event);
    void Size(int& width, int& height) const;
    // The window manager's frame around the window now, in pixels on each side (none where there is none).
    void Borders(int& left, int& right, int& top, int& bottom) const;
    // Places the client area's top-left corner at (x, y) on the screen.
    void MoveClientArea(int x, int y);
    // Gives the client area this size, where it stands.
    void Resize(int clientWidth, int clientHeight);
    // Places the window once more where it was last placed, when a manager has just put it, at its size, with a
    // part of its frame off the desktop.
    void PlaceAgainIfOff(int width, int height);

    void* mHandle = nullptr;
    // The size the window system last gave the window; 0 x 0 where SDL's figure is all there is.
    int mServerWidth = 0;
    int mServerHeight = 0;
    // The frame around the window when it last changed.
    X11::FrameExtents mFrame;
    // Whether the window was last placed full screen, and whether the manager was asked again since.
    bool mFullScreenAsked = false;
    bool mAskedAgain = false;
    // Where the client area was last placed windowed, when (SDL's ticks; 0: placed again since, or full screen)
    // and at what size.
    int mAskedX = 0, mAskedY = 0, mAskedWidth = 0, mAskedHeight = 0;
    uint32_t mAskedAt = 0;
    // Whether the X server's last notice was that the window was unmapped, and whether the focus left it then.
    bool mUnmapped = false;
    bool mLostOnUnmap = false;
    // When (SDL's ticks) a manager last took the window into its frame, how often it was asked for full screen
    // since, and when last.
    unsigned long mParent = 0;
    bool mShownOnRoot = false;
    uint32_t mAdoptedAt = 0;
    int mAsksSinceAdopted = 0;
    uint32_t mLastAskAt = 0;
    uint32_t mLastLookAt = 0;
};

} // namespace Corvane::Platform

#include "Platform/Window.h"

#include <SDL.h>
#include <algorithm>

#include "Platform/Events.h"
#include "Platform/X11Window.h"

namespace Corvane::Platform {

namespace {
SDL_Window* Sdl(void* handle)
{
    return static_cast<SDL_Window*>(handle);
}

int sVirtualWidth = 0;
int sVirtualHeight = 0;
// The one top-level window while it exists.
Window* sWindow = nullptr;

bool HasVirtualDisplay()
{
    return sVirtualWidth > 0 && sVirtualHeight > 0;
}
} // namespace

void Window::SetVirtualDisplay(int width, int height)
{
    sVirtualWidth = width > 0 && height > 0 ? width : 0;
    sVirtualHeight = width > 0 && height > 0 ? height : 0;
    if (sWindow && HasVirtualDisplay()) {
        SDL_SetWindowSize(Sdl(sWindow->mHandle), sVirtualWidth, sVirtualHeight);
        sWindow->AskServerSize();
    }
}

std::unique_ptr<Window> Window::Create(const std::string& caption, int clientWidth, int clientHeight)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("Cannot open the display: %s", SDL_GetError());
        return nullptr;
    }
    InitEvents();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (HasVirtualDisplay()) {
        clientWidth = sVirtualWidth;
        clientHeight = sVirtualHeight;
    }
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          clientWidth, clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_Log("Cannot create the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_StartTextInput();
    std::unique_ptr<Window> made(new Window(window));
    made->AskServerSize();
    if (made->mServerWidth > 0)
        X11::WatchServer();
    SDL_AddEventWatch(WatchWindowSystem, made.get());
    sWindow = made.get();
    return made;
}

Window::~Window()
{
    SDL_DelEventWatch(WatchWindowSystem, this);
    if (sWindow == this)
        sWindow = nullptr;
    if (mHandle)
        SDL_DestroyWindow(Sdl(mHandle));
}

void Window::AskServerSize()
{
    if (!X11::ServerSize(Sdl(mHandle), mServerWidth, mServerHeight))
        mServerWidth = mServerHeight = 0;
}

int Window::WatchWindowSystem(void* window, SDL_Event* event)
{
    auto* self = static_cast<Window*>(window);
    SDL_Window* w = Sdl(self->mHandle);
    if (!event)
        return 1;
    int width = 0, height = 0;
    if (X11::ConfiguredSize(w, *event, width, height) && width > 0 && height > 0) {
        self->mServerWidth = width;
        self->mServerHeight = height;
        self->PlaceAgainIfOff(width, height);
    }
    X11::FrameExtents frame;
    if (X11::FrameMayHaveChanged(w, *event) && X11::Frame(w, frame) && frame != self->mFrame) {
        // A manager tells the same frame again whenever it moves the window, and the window moves often in
        // its frame: only a new frame is news.
        self->mFrame = frame;
        PostWindowMessage(WindowMessage{MessageType::FrameChanged, 0, 0});
    } else if ((event->type == SDL_MOUSEBUTTONDOWN && event->button.windowID == SDL_GetWindowID(w)) ||
               X11::FocusLeftUnderPointer(w, *event)) {
        X11::TakeFocus(w);
    }
    // A manager that starts after the game showed its window takes the focus as it starts, and unmaps the window
    // a moment as it takes it into its frame, the focus leaving it then: that is no switch to another window, on
    // which a full-screen game would minimise itself. A window the manager minimised is unmapped too, and iconic
    // then.
    // A manager that takes the window into its frame after it showed (one that started late, on a slow machine)
    // may move the focus about and take the window out of full screen as it does: for the first moments after,
    // neither is the player's doing.
    // SDL passes on only the unmapping of the three notices a frame's taking brings when the others came with it:
    // the frame is asked for.
    constexpr uint32_t kSettling = 10000;
    if (X11::FrameMayHaveChanged(w, *event)) {
        const unsigned long parent = X11::FrameParent(w);
        // Only a window shown on the root before is taken in late; a manager that runs frames it before it shows.
        if (parent != 0 && parent != self->mParent && self->mShownOnRoot) {
            self->mAdoptedAt = std::max(SDL_GetTicks(), 1u);
            self->mAsksSinceAdopted = 0;
        }
        self->mParent = parent;
        self->mShownOnRoot = parent == 0 && (self->mShownOnRoot || X11::ExposeNotice(w, *event));
    }
    const bool settling = self->mAdoptedAt != 0 && SDL_GetTicks() - self->mAdoptedAt < kSettling;
    if (event->type == SDL_SYSWMEVENT) {
        self->mLostOnUnmap = X11::FocusOutNotice(w, *event) && self->mUnmapped;
        self->mUnmapped = X11::UnmapNotice(w, *event);
    } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
               event->window.windowID == SDL_GetWindowID(w)) {
        if ((self->mLostOnUnmap && !X11::Iconic(w)) || X11::NotYetManaged(w) ||
            (settling && self->mFullScreenAsked && !X11::Iconic(w)))
            IgnoreNextFocusLoss();
        self->mLostOnUnmap = false;
    }
    // A manager that took the window into its frame as it was being made full screen may leave it framed, on a
    // slow machine: it is asked once more, and only once, so that a manager that takes a window out of full
    // screen at its player's word is not fought. While a manager is still taking the window in, it may not act
    // on the first ask, nor tell the window anything after: there it is looked at on any notice of the X server,
    // and asked up to five times, a second apart.
    const uint32_t now = SDL_GetTicks();
    const bool askAgain = settling ? self->mAsksSinceAdopted < 5 && now - self->mLastAskAt >= 1000 : !self->mAskedAgain;
    const bool lookAgain = settling ? event->type == SDL_SYSWMEVENT && now - self->mLastLookAt >= 250
                                    : X11::FrameMayHaveChanged(w, *event);
    if (!self->mFullScreenAsked || !askAgain || !lookAgain)
        return 1;
    self->mLastLookAt = now;
    if (X11::FullScreenLeftToClient(w) || !X11::FullScreenDropped(w))
        return 1;
    self->mAskedAgain = true;
    self->mLastAskAt = now;
    ++self->mAsksSinceAdopted;
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
        X11::AskFullScreen(w);
    else
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return 1;
}

void Window::Borders(int& left, int& right, int& top, int& bottom) const
{
    X11::FrameExtents frame;
    if (X11::Frame(Sdl(mHandle), frame)) {
        left = frame.left;
        right = frame.right;
        top = frame.top;
        bottom = frame.bottom;
    } else if (SDL_GetWindowBordersSize(Sdl(mHandle), &top, &left, &bottom, &right) == 0) {
        left = std::max(left, 0);
        right = std::max(right, 0);
        top = std::max(top, 0);
        bottom = std::max(bottom, 0);
    } else {
        left = right = top = bottom = 0;
    }
}

void Window::MoveClientArea(int x, int y)
{
    if (!X11::MoveClientArea(Sdl(mHandle), x, y))
        SDL_SetWindowPosition(Sdl(mHandle), x, y);
}

void Window::Resize(int clientWidth, int clientHeight)
{
    if (!X11::ResizeClientArea(Sdl(mHandle), clientWidth, clientHeight))
        SDL_SetWindowSize(Sdl(mHandle), clientWidth, clientHeight);
}

void Window::PlaceAgainIfOff(int width, int height)
{
    // Some managers (weston's) place a window a little off where it asked after each switch, until its title is
    // off the desktop: it is placed again, once, in the first moments after it was placed. Later a player may
    // have moved it so.
    constexpr uint32_t kMoments = 5000;
    if (mAskedAt == 0 || SDL_GetTicks() - mAskedAt > kMoments || width != mAskedWidth || height != mAskedHeight)
        return;
    SDL_Window* w = Sdl(mHandle);
    int x = 0, y = 0, left = 0, right = 0, top = 0, bottom = 0;
    SDL_Rect desktop{0, 0, 0, 0};
    if (!X11::ClientArea(w, x, y) || SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(w), 0), &desktop) != 0)
        return;
    Borders(left, right, top, bottom);
    if (x - left >= desktop.x && y - top >= desktop.y && x + width + right <= desktop.x + desktop.w &&
        y + height + bottom <= desktop.y + desktop.h)
        return;
    mAskedAt = 0;
    MoveClientArea(mAskedX, mAskedY);
}

void Window::Size(int& width, int& height) const
{
    width = mServerWidth;
    height = mServerHeight;
    if (width <= 0 || height <= 0)
        SDL_GetWindowSize(Sdl(mHandle), &width, &height);
}

void Window::SetCaption(const std::string& utf8Caption)
{
    SDL_SetWindowTitle(Sdl(mHandle), utf8Caption.c_str());
}

void Window::SetIcon(const uint32_t* argb, int width, int height)
{
    if (!argb || width <= 0 || height <= 0)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(Sdl(mHandle), surface);
    SDL_FreeSurface(surface);
}

void Window::Show()
{
    SDL_ShowWindow(Sdl(mHandle));
}

void Window::Minimise()
{
    SDL_MinimizeWindow(Sdl(mHandle));
}

void Window::Raise()
{
    SDL_RestoreWindow(Sdl(mHandle));
    SDL_RaiseWindow(Sdl(mHandle));
}

void Window::PlaceWindowed(int x, int y, int clientWidth, int clientHeight)
{
    if (HasVirtualDisplay())
        return;
    SDL_Window* w = Sdl(mHandle);
    mFullScreenAsked = mAskedAgain = false;
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
    int left = 0, right = 0, top = 0, bottom = 0;
    Borders(left, right, top, bottom);
    Resize(clientWidth, clientHeight);
    // The caller gave the outer corner.
    MoveClientArea(x + left, y + top);
    mAskedX = x + left;
    mAskedY = y + top;
    mAskedWidth = clientWidth;
    mAskedHeight = clientHeight;
    mAskedAt = std::max(SDL_GetTicks(), 1u);
    AskServerSize();
}

void Window::PlaceFullscreen()
{
    if (HasVirtualDisplay())
        return;
    SDL_Window* w = Sdl(mHandle);
    mFullScreenAsked = true;
    mAskedAt = 0;
    if (!X11::FullScreenLeftToClient(w)) {
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        // What the manager makes of it comes later, as a notice of the window's new size.
        AskServerSize();
        return;
    }
    // Nobody would act on the request (SDL would only take the desktop's size for the window's): the window
    // covers the desktop by being placed there, borderless, at its corner. A manager that frames it all the
    // same (twm) keeps its frame outside the desktop.
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_FALSE);
    const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        Resize(desktop.w, desktop.h);
        MoveClientArea(desktop.x, desktop.y);
    }
    SDL_RaiseWindow(w);
    AskServerSize();
}

int Window::ClientWidth() const
{
    if (IsMinimised())
        return 0;
    int w = 0, h = 0;
    Size(w, h);
    return w;
}

int Window::ClientHeight() const
{
    if (IsMinimised())
        return 0;
    int w = 0, h = 0;
    Size(w, h);
    return h;
}

void Window::PictureSize(int& width, int& height) const
{
    // The X server neither scales windows nor tells SDL's drawable what it made of a request.
    if (mServerWidth > 0 && mServerHeight > 0) {
        width = mServerWidth;
        height = mServerHeight;
        return;
    }
    SDL_GL_GetDrawableSize(Sdl(mHandle), &width, &height);
}

bool Window::IsMinimised() const
{
    return (SDL_GetWindowFlags(Sdl(mHandle)) & SDL_WINDOW_MINIMIZED) != 0;
}

ScreenMetrics Window::QueryMetrics() const
{
    ScreenMetrics m;
    if (HasVirtualDisplay()) {
        m.workArea = Area{0, 0, sVirtualWidth, sVirtualHeight};
        m.desktopWidth = sVirtualWidth;
        m.desktopHeight = sVirtualHeight;
        return m;
    }
    int display = SDL_GetWindowDisplayIndex(Sdl(mHandle));
    if (display < 0)
        display = 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
        m.workArea = Area{usable.x, usable.y, usable.w, usable.h};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        m.desktopWidth = mode.w;
        m.desktopHeight = mode.h;
    }
    if (m.workArea.width <= 0 || m.workArea.height <= 0)
        m.workArea = Area{0, 0, m.desktopWidth, m.desktopHeight};
    int left = 0, right = 0, top = 0, bottom = 0;
    Borders(left, right, top, bottom);
    // A frame of one thickness all round and a caption: sides that differ (a bottom edge thicker than the
    // others, say) are taken so that the decoration adds up to the window's whole frame.
    m.frame = (left + right + 1) / 2;
    m.caption = std::max(top + bottom - 2 * m.frame, 0);
    return m;
}

} // namespace Corvane::Platform

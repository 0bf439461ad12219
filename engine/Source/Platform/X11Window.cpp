#include "Platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(CORVANE_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <vector>

namespace Corvane::Platform::X11 {

namespace {

struct Target {
    Display* display = nullptr;
    ::Window window = 0;
};

bool Find(SDL_Window* window, Target& out)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    out = Target{info.info.x11.display, info.info.x11.window};
    return out.display && out.window;
}

bool sRefused = false;

int NoteRefusal(Display*, XErrorEvent*)
{
    sRefused = true;
    return 0;
}

// The 32-bit items of a window's property, as Xlib hands them over (longs); none when it has none or the window
// has gone, which Xlib's own error handler would answer by ending the program.
std::vector<unsigned long> Property(Display* display, ::Window owner, const char* name, Atom type)
{
    XSync(display, False);
    sRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, owner, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && actualType == type && format == 32)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (sRefused)
        items.clear();
    return items;
}

// Whether a window manager runs: a running one's own window names itself; one that a manager that has ended
// left named is gone.
bool ManagerRuns(Display* display, ::Window root)
{
    const std::vector<unsigned long> manager = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !manager.empty() && Property(display, manager[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == manager;
}

} // namespace

bool ServerSize(SDL_Window* window, int& width, int& height)
{
    Target target;
    XWindowAttributes attributes;
    if (!Find(window, target) || !XGetWindowAttributes(target.display, target.window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool ConfiguredSize(SDL_Window* window, const SDL_Event& event, int& width, int& height)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& notice = event.syswm.msg->msg.x11.event;
    Target target;
    if (notice.type != ConfigureNotify || !Find(window, target) || notice.xconfigure.window != target.window)
        return false;
    width = notice.xconfigure.width;
    height = notice.xconfigure.height;
    return true;
}

void WatchServer()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool FullScreenLeftToClient(SDL_Window* window)
{
    Target target;
    if (!Find(window, target))
        return false;
    Display* display = target.display;
    const ::Window root = DefaultRootWindow(display);
    if (!ManagerRuns(display, root))
        return true;
    const unsigned long fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long supported : Property(display, root, "_NET_SUPPORTED", XA_ATOM))
        if (supported == fullScreen)
            return false;
    return true;
}

bool FrameNotice(SDL_Window* window, const SDL_Event& event, FrameExtents& frame)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& notice = event.syswm.msg->msg.x11.event;
    Target target;
    if (notice.type != PropertyNotify || !Find(window, target) || notice.xproperty.window != target.window ||
        notice.xproperty.atom != XInternAtom(target.display, "_NET_FRAME_EXTENTS", True))
        return false;
    const std::vector<unsigned long> sides = Property(target.display, target.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    frame = FrameExtents{};
    if (sides.size() == 4 && sides[0] < 4096 && sides[1] < 4096 && sides[2] < 4096 && sides[3] < 4096)
        frame = FrameExtents{int(sides[0]), int(sides[1]), int(sides[2]), int(sides[3])};
    return true;
}

void TakeFocus(SDL_Window* window)
{
    Target target;
    if (!Find(window, target))
        return;
    Display* display = target.display;
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused == target.window || ManagerRuns(display, DefaultRootWindow(display)))
        return;
    // A window that is not viewable refuses the focus; the refusal is nothing to end the program for.
    sRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    XRaiseWindow(display, target.window);
    XSetInputFocus(display, target.window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
}

} // namespace Corvane::Platform::X11

#else

namespace Corvane::Platform::X11 {

bool ServerSize(SDL_Window*, int&, int&)
{
    return false;
}

bool ConfiguredSize(SDL_Window*, const SDL_Event&, int&, int&)
{
    return false;
}

void WatchServer()
{
}

bool FullScreenLeftToClient(SDL_Window*)
{
    return false;
}

bool FrameNotice(SDL_Window*, const SDL_Event&, FrameExtents&)
{
    return false;
}

void TakeFocus(SDL_Window*)
{
}

} // namespace Corvane::Platform::X11

#endif

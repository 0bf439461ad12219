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
    // A running manager's own window names itself; one a manager that has ended left named is gone.
    const std::vector<unsigned long> manager = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (manager.empty() || Property(display, manager[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != manager)
        return true;
    const unsigned long fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long supported : Property(display, root, "_NET_SUPPORTED", XA_ATOM))
        if (supported == fullScreen)
            return false;
    return true;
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

} // namespace Corvane::Platform::X11

#endif

#include "Platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(CORVANE_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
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

// While it stands, what the X server refuses (a window gone, or one the manager took away meanwhile) is noted
// instead of ending the program, as Xlib's own error handler would.
class Refusals {
public:
    explicit Refusals(Display* display) : mDisplay(display)
    {
        XSync(display, False);
        sRefused = false;
        mPrevious = XSetErrorHandler(NoteRefusal);
    }
    ~Refusals()
    {
        XSync(mDisplay, False);
        XSetErrorHandler(mPrevious);
    }
    Refusals(const Refusals&) = delete;
    Refusals& operator=(const Refusals&) = delete;
    // Whether anything was refused since the last time asked.
    bool Any()
    {
        XSync(mDisplay, False);
        const bool refused = sRefused;
        sRefused = false;
        return refused;
    }

private:
    Display* mDisplay;
    XErrorHandler mPrevious;
};

// The 32-bit items of a window's property, as Xlib hands them over (longs); none when it has none or the window
// has gone.
std::vector<unsigned long> Property(Display* display, ::Window owner, const char* name, Atom type)
{
    Refusals refusals(display);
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
    if (refusals.Any())
        items.clear();
    return items;
}

// Whether a manager names itself: a running one's own window names itself; one that a manager that has ended
// left named is gone.
bool ManagerNamed(Display* display, ::Window root)
{
    const std::vector<unsigned long> manager = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !manager.empty() && Property(display, manager[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == manager;
}

// How many pixels from its outer edge a frame window with an alpha channel shows nothing opaque, along a line
// through the middle of one side: count pixels of the line, from the edge inward. The whole line when none is
// opaque.
int Transparent(Display* display, ::Window frameWindow, int x, int y, int width, int height, bool fromEnd)
{
    int count = 0;
    const int length = std::max(width, height);
    if (length <= 0)
        return 0;
    XImage* line = XGetImage(display, frameWindow, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!line)
        return length;
    for (; count < length; ++count) {
        const int at = fromEnd ? length - 1 - count : count;
        const unsigned long pixel = width > height ? XGetPixel(line, at, 0) : XGetPixel(line, 0, at);
        if ((pixel >> 24 & 0xFF) == 0xFF)
            break;
    }
    XDestroyImage(line);
    return count;
}

// A manager may draw its frame on a frame window with an alpha channel that is larger than what it draws, its
// margins see-through (weston's, 32 pixels a side, for a shadow): they are no part of the frame a player sees, and
// the window placed by them stands that much off where it was meant. Where a side shows nothing opaque at all,
// or the frame window cannot be read, the side is left as measured.
void LeaveOutInvisibleMargins(Display* display, ::Window frameWindow, const XWindowAttributes& outer,
                              FrameExtents& frame)
{
    Refusals refusals(display);
    const int middleX = outer.width / 2, middleY = outer.height / 2;
    const int left = Transparent(display, frameWindow, 0, middleY, frame.left, 1, false);
    const int right = Transparent(display, frameWindow, outer.width - frame.right, middleY, frame.right, 1, true);
    const int top = Transparent(display, frameWindow, middleX, 0, 1, frame.top, false);
    const int bottom = Transparent(display, frameWindow, middleX, outer.height - frame.bottom, 1, frame.bottom, true);
    if (refusals.Any())
        return;
    frame.left -= left < frame.left ? left : 0;
    frame.right -= right < frame.right ? right : 0;
    frame.top -= top < frame.top ? top : 0;
    frame.bottom -= bottom < frame.bottom ? bottom : 0;
}

// The frame the window stands in, measured: from the window's client area to the outer edges of its ancestor
// just below the root, which is the manager's frame window. False where the window is the root's own child (no
// manager framed it, or the one that did has ended and the server gave the window back to the root).
bool MeasuredFrame(Display* display, ::Window window, ::Window root, FrameExtents& frame)
{
    Refusals refusals(display);
    ::Window top = window;
    for (;;) {
        ::Window rootOfTree = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, top, &rootOfTree, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == 0 || parent == rootOfTree)
            break;
        top = parent;
    }
    XWindowAttributes outer, inner;
    int x = 0, y = 0;
    ::Window child = 0;
    if (top == window || !XGetWindowAttributes(display, top, &outer) ||
        !XGetWindowAttributes(display, window, &inner) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) || refusals.Any())
        return false;
    // The frame window's place is its border's outer corner; the window's is its inside's.
    const int rightEdge = outer.x + outer.width + 2 * outer.border_width;
    const int bottomEdge = outer.y + outer.height + 2 * outer.border_width;
    frame.left = std::max(x - inner.border_width - outer.x, 0);
    frame.top = std::max(y - inner.border_width - outer.y, 0);
    frame.right = std::max(rightEdge - (x + inner.width + inner.border_width), 0);
    frame.bottom = std::max(bottomEdge - (y + inner.height + inner.border_width), 0);
    if (outer.depth == 32 && outer.border_width == 0)
        LeaveOutInvisibleMargins(display, top, outer, frame);
    return true;
}

// Whether the window's list of atoms of this name holds full screen.
bool NamesFullScreen(Display* display, ::Window owner, const char* name)
{
    const unsigned long fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const std::vector<unsigned long> atoms = Property(display, owner, name, XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), fullScreen) != atoms.end();
}

// Whether a frame of these figures leaves the window at least a quarter of a screen of this size.
bool LeavesRoom(unsigned long left, unsigned long right, unsigned long top, unsigned long bottom, int width,
                int height)
{
    const long long roomWidth = (long long)width - (long long)std::min(left + right, 1ul << 20);
    const long long roomHeight = (long long)height - (long long)std::min(top + bottom, 1ul << 20);
    return roomWidth > 0 && roomHeight > 0 && 4 * roomWidth * roomHeight >= (long long)width * height;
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
    // What the server refuses SDL asks outside a Refusals (the focus for a window a manager starting beside the
    // game has just unmapped) would end the program by Xlib's own handler: it is told and the game goes on.
    static bool sTold = false;
    XSetErrorHandler(+[](Display* display, XErrorEvent* error) {
        if (!sTold) {
            char text[128] = "";
            XGetErrorText(display, error->error_code, text, sizeof text);
            SDL_Log("The X server refused a request (%s, request %d); going on", text, int(error->request_code));
            sTold = true;
        }
        return 0;
    });
}

bool FullScreenLeftToClient(SDL_Window* window)
{
    Target target;
    if (!Find(window, target))
        return false;
    Display* display = target.display;
    const ::Window root = DefaultRootWindow(display);
    if (!ManagerNamed(display, root))
        return true;
    return !NamesFullScreen(display, root, "_NET_SUPPORTED");
}

bool FullScreenDropped(SDL_Window* window)
{
    Target target;
    if (!Find(window, target))
        return false;
    Display* display = target.display;
    XWindowAttributes attributes;
    // Only a shown window's state is the manager's word; an unmapped one's is what was asked of it.
    if (!XGetWindowAttributes(display, target.window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XWindowAttributes desktop;
    int x = 0, y = 0;
    if (XGetWindowAttributes(display, DefaultRootWindow(display), &desktop) && ClientArea(window, x, y) &&
        (x != 0 || y != 0 || attributes.width != desktop.width || attributes.height != desktop.height))
        return true;
    return !NamesFullScreen(display, target.window, "_NET_WM_STATE");
}

void AskFullScreen(SDL_Window* window)
{
    Target target;
    if (!Find(window, target))
        return;
    Display* display = target.display;
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = target.window;
    ask.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = 1; // add
    ask.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    ask.xclient.data.l[3] = 1; // from an application
    // fluxbox was seen to keep the state while the window stood framed at its title: a manager that believes the
    // window full screen already does nothing more when asked to add it. It is asked to take it off first.
    if (NamesFullScreen(display, target.window, "_NET_WM_STATE")) {
        XEvent off = ask;
        off.xclient.data.l[0] = 0; // remove
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &off);
    }
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(display);
}

bool FrameMayHaveChanged(SDL_Window* window, const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& notice = event.syswm.msg->msg.x11.event;
    Target target;
    if (!Find(window, target))
        return false;
    // A window taken into a frame or out of one is unmapped, reparented and mapped again, and SDL passes on only
    // the first of the three when the others have come by then; a manager may unmap it some time before it
    // reparents it. What the window shows is exposed again once it is mapped.
    switch (notice.type) {
    case ConfigureNotify: return notice.xconfigure.window == target.window;
    case ReparentNotify: return notice.xreparent.window == target.window;
    case UnmapNotify: return notice.xunmap.window == target.window;
    case MapNotify: return notice.xmap.window == target.window;
    case Expose: return notice.xexpose.window == target.window && notice.xexpose.count == 0;
    case PropertyNotify:
        return notice.xproperty.window == target.window &&
               (notice.xproperty.atom == XInternAtom(target.display, "_NET_FRAME_EXTENTS", False) ||
                notice.xproperty.atom == XInternAtom(target.display, "_NET_WM_STATE", False));
    default: return false;
    }
}

bool Frame(SDL_Window* window, FrameExtents& frame)
{
    Target target;
    if (!Find(window, target))
        return false;
    Display* display = target.display;
    const ::Window root = DefaultRootWindow(display);
    frame = FrameExtents{};
    FrameExtents measured;
    const bool framed = MeasuredFrame(display, target.window, root, measured);
    if (!framed && !ManagerNamed(display, root))
        return true;
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const std::vector<unsigned long> told = Property(display, target.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (told.size() == 4 && LeavesRoom(told[0], told[1], told[2], told[3], width, height))
        frame = FrameExtents{int(told[0]), int(told[1]), int(told[2]), int(told[3])};
    else if (framed && LeavesRoom(measured.left, measured.right, measured.top, measured.bottom, width, height))
        frame = measured;
    return true;
}

bool MoveClientArea(SDL_Window* window, int x, int y)
{
    Target target;
    if (!Find(window, target))
        return false;
    Display* display = target.display;
    Refusals refusals(display);
    // SDL keeps what else the hints say (the fixed size of a window that cannot be resized) when it changes them.
    XSizeHints* hints = XAllocSizeHints();
    long given = 0;
    if (hints && XGetWMNormalHints(display, target.window, hints, &given) &&
        (!(hints->flags & PWinGravity) || hints->win_gravity != StaticGravity)) {
        hints->flags |= PWinGravity;
        hints->win_gravity = StaticGravity;
        XSetWMNormalHints(display, target.window, hints);
    }
    if (hints)
        XFree(hints);
    XMoveWindow(display, target.window, x, y);
    return true;
}

bool ResizeClientArea(SDL_Window* window, int width, int height)
{
    Target target;
    if (!Find(window, target) || width <= 0 || height <= 0)
        return false;
    Display* display = target.display;
    Refusals refusals(display);
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE)) {
        XSizeHints* hints = XAllocSizeHints();
        long given = 0;
        if (hints) {
            if (!XGetWMNormalHints(display, target.window, hints, &given))
                hints->flags = 0;
            hints->flags |= PMinSize | PMaxSize;
            hints->min_width = hints->max_width = width;
            hints->min_height = hints->max_height = height;
            XSetWMNormalHints(display, target.window, hints);
            XFree(hints);
        }
    }
    XResizeWindow(display, target.window, unsigned(width), unsigned(height));
    return true;
}

// The X server's notice the event carries, where it is one of this type about the window.
const XEvent* Notice(SDL_Window* window, const SDL_Event& event, int type)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return nullptr;
    const XEvent& notice = event.syswm.msg->msg.x11.event;
    Target target;
    return notice.type == type && Find(window, target) && notice.xany.window == target.window ? &notice : nullptr;
}

bool UnmapNotice(SDL_Window* window, const SDL_Event& event)
{
    const XEvent* notice = Notice(window, event, UnmapNotify);
    return notice && notice->xunmap.window == notice->xany.window;
}

unsigned long FrameParent(SDL_Window* window)
{
    Target target;
    if (!Find(window, target))
        return 0;
    Refusals refusals(target.display);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(target.display, target.window, &root, &parent, &children, &count) || refusals.Any())
        return 0;
    if (children)
        XFree(children);
    return parent == root ? 0 : parent;
}

bool ExposeNotice(SDL_Window* window, const SDL_Event& event)
{
    return Notice(window, event, Expose) != nullptr;
}

bool FocusOutNotice(SDL_Window* window, const SDL_Event& event)
{
    return Notice(window, event, FocusOut) != nullptr;
}

// The window's state as its manager wrote it (WM_STATE); -1 where none did.
long ManagedState(const Target& target)
{
    const std::vector<unsigned long> state =
        Property(target.display, target.window, "WM_STATE", XInternAtom(target.display, "WM_STATE", False));
    return state.empty() ? -1 : long(state[0]);
}

bool Iconic(SDL_Window* window)
{
    Target target;
    return Find(window, target) && ManagedState(target) == IconicState;
}

bool NotYetManaged(SDL_Window* window)
{
    Target target;
    return Find(window, target) && ManagedState(target) == -1 &&
           ManagerNamed(target.display, DefaultRootWindow(target.display));
}

bool ClientArea(SDL_Window* window, int& x, int& y)
{
    Target target;
    if (!Find(window, target))
        return false;
    Refusals refusals(target.display);
    ::Window child = 0;
    return XTranslateCoordinates(target.display, target.window, DefaultRootWindow(target.display), 0, 0, &x, &y,
                                 &child) &&
           !refusals.Any();
}

bool FocusLeftUnderPointer(SDL_Window* window, const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& notice = event.syswm.msg->msg.x11.event;
    Target target;
    if (notice.type != FocusOut || notice.xfocus.mode != NotifyNormal || !Find(window, target) ||
        notice.xfocus.window != target.window)
        return false;
    Display* display = target.display;
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused != PointerRoot || ManagerNamed(display, DefaultRootWindow(display)))
        return false;
    Refusals refusals(display);
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XWindowAttributes attributes;
    return XQueryPointer(display, target.window, &root, &child, &rootX, &rootY, &x, &y, &buttons) &&
           XGetWindowAttributes(display, target.window, &attributes) && !refusals.Any() && x >= 0 && y >= 0 &&
           x < attributes.width && y < attributes.height;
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
    // A manager that names itself gives the focus to the window clicked. One that does not (twm) gives it at
    // most as the pointer enters a window it titled, and leaves it with the pointer or with a client that took it
    // otherwise: keys reach the window then, but as to nobody.
    if (focused == target.window || ManagerNamed(display, DefaultRootWindow(display)))
        return;
    // A window that is not viewable refuses the focus; the refusal is nothing to end the program for.
    Refusals refusals(display);
    XRaiseWindow(display, target.window);
    XSetInputFocus(display, target.window, RevertToParent, CurrentTime);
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

bool FullScreenDropped(SDL_Window*)
{
    return false;
}

void AskFullScreen(SDL_Window*)
{
}

bool FrameMayHaveChanged(SDL_Window*, const SDL_Event&)
{
    return false;
}

bool Frame(SDL_Window*, FrameExtents&)
{
    return false;
}

bool MoveClientArea(SDL_Window*, int, int)
{
    return false;
}

bool ResizeClientArea(SDL_Window*, int, int)
{
    return false;
}

bool ClientArea(SDL_Window*, int&, int&)
{
    return false;
}

bool UnmapNotice(SDL_Window*, const SDL_Event&)
{
    return false;
}

unsigned long FrameParent(SDL_Window*)
{
    return 0;
}

bool ExposeNotice(SDL_Window*, const SDL_Event&)
{
    return false;
}

bool FocusOutNotice(SDL_Window*, const SDL_Event&)
{
    return false;
}

bool Iconic(SDL_Window*)
{
    return false;
}

bool NotYetManaged(SDL_Window*)
{
    return false;
}

void TakeFocus(SDL_Window*)
{
}

bool FocusLeftUnderPointer(SDL_Window*, const SDL_Event&)
{
    return false;
}

} // namespace Corvane::Platform::X11

#endif

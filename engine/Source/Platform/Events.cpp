/*
 * Turns SDL events into input calls and window messages. PeekWindowMessage polls SDL only when its
 * own queue is empty and hands each event to Translate. Translate feeds keys, text, mouse and
 * wheel to the input injection functions. Window changes are turned into WindowMessages in a
 * deque, which messages posted by the program enter at the front. All state is plain globals with
 * no lock, used from the main thread.
 */
#include "Platform/Events.h"

#include <SDL.h>
#include <deque>

#include "Platform/Input.h"
#include "Platform/SdlAudioDevice.h"

namespace Corvane::Platform {

namespace {

// PeekWindowMessage takes messages from the front, and PostWindowMessage also inserts at the
// front.
std::deque<WindowMessage> gQueue;
// This count only increases, so a reader compares it with a value it took earlier.
uint64_t gPictureLosses = 0;
// IgnoreNextFocusLoss sets this flag, and the next loss SDL reports clears it.
bool gIgnoreFocusLoss = false;

// Gives a code for each of the six sided shift, control and alt keys and 0 for every other key;
// Translate injects this code next to the general key code.
int SidedModifierKey(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return 0xA0;
    case SDL_SCANCODE_RSHIFT: return 0xA1;
    case SDL_SCANCODE_LCTRL: return 0xA2;
    case SDL_SCANCODE_RCTRL: return 0xA3;
    case SDL_SCANCODE_LALT: return 0xA4;
    case SDL_SCANCODE_RALT: return 0xA5;
    default: return 0;
    }
}

void Queue(MessageType type, int64_t wParam = 0, int64_t lParam = 0)
{
    gQueue.push_back(WindowMessage{type, wParam, lParam});
}

// Any other button gives -1, which is passed on as it is.
int MouseButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Whether SDL holds, after this loss of the focus, a gain of it for the same window: a window manager that
// starts takes the focus a moment and gives it back, and the game, which would take the loss for a switch to
// another window (full screen, it minimises itself), is told nothing of it.
bool RegainedAlready(const SDL_Event& lost)
{
    SDL_Event later[64];
    // Peeks at up to 64 window events without removing them, so the matching gain is still
    // translated later and queues its activation messages. A gain beyond the first 64 is not
    // found.
    const int count = SDL_PeepEvents(later, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i)
        if (later[i].window.windowID == lost.window.windowID && later[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            return true;
    return false;
}

// Turns one SDL event into input state and window messages.
void Translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        Queue(MessageType::Close);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Queue(MessageType::Close); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Queue(MessageType::ActivateApp, 1);
            Queue(MessageType::Activate, 1);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The flag is cleared on either path, so one IgnoreNextFocusLoss covers only one loss.
            if (gIgnoreFocusLoss || RegainedAlready(e)) {
                gIgnoreFocusLoss = false;
                break;
            }
            Queue(MessageType::ActivateApp, 0);
            Queue(MessageType::Activate, 0);
            Queue(MessageType::KillFocus);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            NoteWindowPictureLost();
            Queue(MessageType::Paint);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowPictureLost(); break;
        case SDL_WINDOWEVENT_ENTER: Queue(MessageType::SetCursor, 0, kHitClient); break;
        case SDL_WINDOWEVENT_LEAVE: Queue(MessageType::SetCursor, 0, kHitNowhere); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        int scancode = e.key.keysym.scancode;
        // The first press of Alt+Enter becomes one SysCommand and never reaches the input state.
        // Its auto-repeats and its release are injected as ordinary keys.
        if (down && scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat) {
            Queue(MessageType::SysCommand, kCommandKeyMenu, kKeyMenuEnter);
            break;
        }
        InjectKey(VirtualKeyFromScancode(scancode), down);
        InjectKey(SidedModifierKey(scancode), down);
        break;
    }
    case SDL_TEXTINPUT:
        InjectText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        InjectMouseMove(float(e.motion.x), float(e.motion.y));
        Queue(MessageType::SetCursor, 0, kHitClient);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position is injected first, so the button acts where it was pressed.
        InjectMouseMove(float(e.button.x), float(e.button.y));
        InjectMouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // One notch is 120: y = 2 gives 240, or -240 when the direction is flipped.
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        InjectWheel(float(notches * 120));
        break;
    }
    case SDL_AUDIODEVICEREMOVED:
        // Only output devices are passed on; a removed capture device is ignored.
        if (!e.adevice.iscapture)
            SdlAudioDevice::NoteRemoved(e.adevice.which);
        break;
    default:
        break;
    }
}

} // namespace

bool InitEvents()
{
    if (SDL_WasInit(SDL_INIT_EVENTS))
        return true;
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

bool PeekWindowMessage(WindowMessage& out)
{
    // SDL is polled only while nothing is queued, and only until one event queues a message. Input
    // events before that event are absorbed, and later ones stay in SDL for the next call. Without
    // the events subsystem, only posted messages come out.
    if (gQueue.empty() && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (gQueue.empty() && SDL_PollEvent(&e))
            Translate(e);
    }
    if (gQueue.empty())
        return false;
    out = gQueue.front();
    gQueue.pop_front();
    return true;
}

void PostWindowMessage(const WindowMessage& message)
{
    // A posted message goes ahead of everything queued, so of two posts the later one comes out
    // first.
    gQueue.push_front(message);
}

void IgnoreNextFocusLoss()
{
    gIgnoreFocusLoss = true;
}

uint64_t WindowPictureLosses()
{
    return gPictureLosses;
}

void NoteWindowPictureLost()
{
    ++gPictureLosses;
}

void DiscardWindowMessages()
{
    gQueue.clear();
    // SDL's pending events are flushed too, so none of them becomes a message afterwards.
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace Corvane::Platform

/*
 * Keeps one process-wide input state behind a mutex, written by the Inject* functions and
 * FollowWindow and drained by the read functions. Each read takes a snapshot and clears what it
 * consumes: mouse deltas, wheel, and the latches that keep a short press visible for one read.
 * Text arrives as UTF-8 and is queued as UTF-16 units in the same stroke list as key presses,
 * which TakeKeyStrokes empties in one swap.
 */
#include "Platform/Input.h"

#include <SDL.h>
#include <cstring>
#include <mutex>

namespace Corvane::Platform {

namespace {

// The keys array is indexed by the values InjectKey accepts (1..255) and by the button slots in
// kButtonKeys.
struct InputState {
    std::mutex mutex;
    uint8_t keys[256] = {};
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    float wheel = 0.0f;
    bool movedSinceRead = false;
    // The window's place and size as SDL last gave them, to tell when they change.
    bool windowKnown = false;
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    bool buttonDown[3] = {};
    // A press that was released before anyone read it still counts as down for one read.
    bool pressedSinceRead[3] = {};
    // The same for keys: a key pressed and released between two reads is down for the first of them, so a
    // quick tap still counts once.
    bool keyPressedSinceRead[256] = {};
    std::vector<KeyStroke> strokes;
};

// Far more than a frame of typing; a flood nobody reads (no frame runs) stops growing here.
constexpr size_t kMaxStrokes = 4096;

void AddStroke(InputState& s, int virtualKey, uint16_t unit)
{
    // Once the list holds kMaxStrokes entries, further strokes are dropped until TakeKeyStrokes
    // empties it.
    if (s.strokes.size() < kMaxStrokes)
        s.strokes.push_back(KeyStroke{virtualKey, unit});
}

InputState& State()
{
    // A function-local static is built on first use, so any entry point may run first.
    static InputState state;
    return state;
}

// The keys slot that button b (0..2) sets in InjectMouseButton.
const int kButtonKeys[3] = {0x01, 0x02, 0x04};

void AppendUtf16(InputState& s, uint32_t cp)
{
    // Code points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving
    // 0xD83D (0xD800 | 0x3D) then 0xDE00 (0xDC00 | 0x200).
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        AddStroke(s, 0, uint16_t(0xD800 | (cp >> 10)));
        AddStroke(s, 0, uint16_t(0xDC00 | (cp & 0x3FF)));
    } else if (cp != 0 && (cp < 0xD800 || (cp > 0xDFFF && cp < 0x10000))) {
        AddStroke(s, 0, uint16_t(cp));
    }
}

} // namespace

void ReadKeyboard(uint8_t keys[256])
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::memcpy(keys, s.keys, 256);
    for (int k = 0; k < 256; ++k) {
        // The latch adds the down bit even if the key is already up, then is cleared so the tap
        // counts for this read only.
        if (s.keyPressedSinceRead[k])
            keys[k] |= kKeyDown;
        s.keyPressedSinceRead[k] = false;
    }
    // Button latches are only read here; ReadMouse clears them, so a quick click shows in both
    // reads.
    for (int b = 0; b < 3; ++b)
        if (s.pressedSinceRead[b] && !s.buttonDown[b])
            keys[kButtonKeys[b]] |= kKeyDown;
}

MouseReading ReadMouse()
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    MouseReading r;
    r.x = s.x;
    r.y = s.y;
    r.dx = s.dx;
    r.dy = s.dy;
    r.wheel = s.wheel;
    // Only the first two buttons are reported; the third appears only through its keys slot.
    r.left = (s.buttonDown[0] || s.pressedSinceRead[0]) ? kKeyDown : 0;
    r.right = (s.buttonDown[1] || s.pressedSinceRead[1]) ? kKeyDown : 0;
    // Deltas accumulate across moves between reads, so clearing them here makes each reading cover
    // one interval.
    s.dx = s.dy = s.wheel = 0.0f;
    s.movedSinceRead = false;
    for (bool& pressed : s.pressedSinceRead)
        pressed = false;
    return r;
}

void FollowWindow(void* nativeWindow, int clientWidth, int clientHeight, bool changed)
{
    SDL_Window* window = static_cast<SDL_Window*>(nativeWindow);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    if (window) {
        SDL_GetWindowPosition(window, &wx, &wy);
        SDL_GetWindowSize(window, &ww, &wh);
    }
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // On the first call the window is only recorded; later calls also count a change in SDL's
    // position or size.
    const bool moved = changed || (s.windowKnown && (wx != s.windowX || wy != s.windowY || ww != s.windowWidth ||
                                                     wh != s.windowHeight));
    s.windowKnown = true;
    s.windowX = wx;
    s.windowY = wy;
    s.windowWidth = ww;
    s.windowHeight = wh;
    // A real pointer move since the last read keeps its position, which is newer than anything
    // worked out here.
    if (!moved || s.movedSinceRead)
        return;
    // The position becomes -1, -1 unless the X11 case below can place it.
    s.x = s.y = -1.0f;
    // X11 tells where the pointer is, but SDL's figure for the window's place lags the switch by a frame or
    // two: it is taken once SDL's own figures have moved on their own and agree with the client area's size.
    // Elsewhere SDL would answer with the same stale point.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The extra check applies only when the caller did not report the change itself and SDL's
    // window size already matches the client area.
    if (window && !changed && driver && std::strcmp(driver, "x11") == 0 && ww == clientWidth && wh == clientHeight) {
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        // Subtracting the window's place turns the desktop pointer position into a window-relative
        // one.
        s.x = float(gx - wx);
        s.y = float(gy - wy);
    }
}

std::vector<KeyStroke> TakeKeyStrokes()
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<KeyStroke> out;
    // Swapping hands over the queued strokes and leaves the shared list empty in one step under
    // the lock.
    out.swap(s.strokes);
    return out;
}

void ResetInput()
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The pointer position and the recorded window are kept; only pressed state, motion and queued
    // strokes are cleared.
    std::memset(s.keys, 0, sizeof s.keys);
    std::memset(s.keyPressedSinceRead, 0, sizeof s.keyPressedSinceRead);
    s.dx = s.dy = s.wheel = 0.0f;
    for (int b = 0; b < 3; ++b)
        s.buttonDown[b] = s.pressedSinceRead[b] = false;
    s.strokes.clear();
}

void InjectKey(int virtualKey, bool down)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return;
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Release leaves keyPressedSinceRead set, so a press and release between reads is still seen
    // once; only presses queue a stroke.
    s.keys[virtualKey] = down ? kKeyDown : 0;
    if (down) {
        s.keyPressedSinceRead[virtualKey] = true;
        AddStroke(s, virtualKey, 0);
    }
}

void InjectMouseMove(float x, float y)
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Moving from (10,10) to (15,12) and then to (20,12) before a read leaves dx 10 and dy 2.
    s.dx += x - s.x;
    s.dy += y - s.y;
    s.x = x;
    s.y = y;
    s.movedSinceRead = true;
}

void InjectMouseButton(int button, bool down)
{
    if (button < 0 || button > 2)
        return;
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A release keeps pressedSinceRead, so the press survives until ReadMouse.
    s.buttonDown[button] = down;
    if (down)
        s.pressedSinceRead[button] = true;
    s.keys[kButtonKeys[button]] = down ? kKeyDown : 0;
}

void InjectWheel(float amount)
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.wheel += amount;
}

void InjectText(const char* utf8)
{
    InputState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // SDL hands over valid UTF-8; anything malformed is skipped byte by byte.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t cp = *p;
        // The lead byte sets how many continuation bytes follow: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three; any other byte is skipped.
        int extra = cp < 0x80 ? 0 : (cp >> 5) == 0x6 ? 1 : (cp >> 4) == 0xE ? 2 : (cp >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        // This keeps only the payload bits of the lead byte.
        cp &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
        bool ok = true;
        for (int i = 1; i <= extra; ++i) {
            // The string's terminating zero fails this test, so a sequence cut short at the end
            // never reads past it.
            if ((p[i] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation adds six bits: bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the bytes after it are examined again as possible
            // leads.
            ++p;
            continue;
        }
        AppendUtf16(s, cp);
        p += extra + 1;
    }
}

int VirtualKeyFromScancode(int scancode)
{
    // Ranges map to consecutive codes, for example SDL_SCANCODE_C gives 0x41 + 2 = 0x43; SDL
    // numbers 0 after 9, so both zeros are listed apart below.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 0x41 + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return 0x31 + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 0x70 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return 0x61 + (scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
    case SDL_SCANCODE_0: return 0x30;
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_BACKSPACE: return 0x08;
    case SDL_SCANCODE_TAB: return 0x09;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 0x0D;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 0x10;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 0x11;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 0x12;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    case SDL_SCANCODE_SPACE: return 0x20;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_LEFT: return 0x25;
    case SDL_SCANCODE_UP: return 0x26;
    case SDL_SCANCODE_RIGHT: return 0x27;
    case SDL_SCANCODE_DOWN: return 0x28;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_DELETE: return 0x2E;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    // Unmapped scancodes give 0, which InjectKey ignores.
    default: return 0;
    }
}

} // namespace Corvane::Platform

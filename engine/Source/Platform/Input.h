#pragma once
// Keyboard, mouse and typed text as the window system reported them since the last read.
// Keys are indexed by Windows virtual-key codes (the data and the game use those numbers); the mouse
// buttons are mirrored at codes 1 (left), 2 (right) and 4 (middle).

#include <cstdint>
#include <vector>

namespace Corvane::Platform {

constexpr uint8_t kKeyDown = 0x80;

struct MouseReading {
    float x = 0.0f;       // client pixels
    float y = 0.0f;
    float dx = 0.0f;      // movement since the last read
    float dy = 0.0f;
    float wheel = 0.0f;   // 120 per notch, positive away from the user
    uint8_t left = 0;     // 0x80 when down (or pressed and released since the last read)
    uint8_t right = 0;
};

// Fills 256 bytes, bit 7 set for keys down now or pressed and released since the last read.
void ReadKeyboard(uint8_t keys[256]);
// Reads the mouse and starts a new accumulation of movement and wheel.
MouseReading ReadMouse();
// What was typed, in the order it came: a key pressed (auto-repeat included), or one UTF-16 code unit of text.
struct KeyStroke {
    int virtualKey = 0; // 0 for text
    uint16_t unit = 0;  // 0 for a key
};
// Takes the strokes since the last call: every one of them, however many came between two frames.
std::vector<KeyStroke> TakeKeyStrokes();
// Called once a frame before ReadMouse. When the window moved or changed size (full screen to window, say)
// under a pointer that did not, the position kept in client pixels is no longer the pointer's: `changed` says
// the client area's size or mode changed by the application's own reckoning. Where the window system can
// tell, the pointer is read again; until then it is nowhere on the client area. A move reported since the
// last read is kept: it already came after the change.
void FollowWindow(void* nativeWindow, int clientWidth, int clientHeight, bool changed);
// Forgets every key and button held and everything accumulated (window deactivated, tests).
void ResetInput();

// Feeding, for the event pump and for tests that inject input without a window system.
void InjectKey(int virtualKey, bool down);
void InjectMouseMove(float x, float y);
void InjectMouseButton(int button, bool down); // 0 left, 1 right, 2 middle
void InjectWheel(float amount);
void InjectText(const char* utf8);

// The Windows virtual-key code of an SDL scancode, 0 when it has none.
int VirtualKeyFromScancode(int scancode);

} // namespace Corvane::Platform

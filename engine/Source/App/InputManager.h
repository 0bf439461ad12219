#pragma once
// This frame's and the previous frame's keyboard and mouse, so that a press or a release shows in exactly
// one frame. Keys are Windows virtual-key codes.

#include <cstdint>
#include <vector>

#include "Platform/Input.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {

namespace Platform {
class Window;
}

class InputManager : public Singleton<InputManager> {
public:
    explicit InputManager(Platform::Window* window);
    ~InputManager() override;

    // Reads the devices; called once per frame while the application is active.
    void Update();
    // Forgets everything, this frame's and the previous frame's: used while the application is inactive.
    void Clear();

    bool IsKeyPressed(uint32_t key) const;
    bool IsKeyDown(uint32_t key) const;
    bool IsMouseDown() const { return mLeft != 0; }
    bool IsMouseClicked() const { return mLeft != 0 && mPrevLeft == 0; }
    bool IsMouseReleased() const { return mLeft == 0 && mPrevLeft != 0; }
    bool IsRightMouseDown() const { return mRight != 0; }
    float GetMouseWheel() const { return mWheel; }
    // The pointer in game coordinates.
    Vector2 GetMousePos() const;
    // The pointer in window-client pixels.
    Vector2 GetClientMousePos() const { return Vector2(mX, mY); }
    // The UTF-16 code units typed since the previous frame.
    const std::vector<uint16_t>& GetTypedText() const { return mTyped; }
    // The keys pressed and the text typed since the previous frame, all of them, in the order they came.
    const std::vector<Platform::KeyStroke>& GetKeyStrokes() const { return mStrokes; }
    const uint8_t* GetKeyState() const { return mKeys; }
    const uint8_t* GetPrevKeyState() const { return mPrevKeys; }

private:
    // The pointer is read again when the client area changed size or mode since the last frame.
    void FollowClientArea();

    uint8_t mKeys[256] = {};
    uint8_t mPrevKeys[256] = {};
    uint8_t mLeft = 0;
    uint8_t mRight = 0;
    uint8_t mPrevLeft = 0;
    uint8_t mPrevRight = 0;
    Platform::Window* mWindow = nullptr;
    float mX = 0.0f;
    float mY = 0.0f;
    float mWheel = 0.0f;
    bool mRelative = false;
    // The client area's size and mode the pointer was last read against; -1: not yet known.
    int mClientWidth = -1;
    int mClientHeight = -1;
    bool mWindowed = false;
    std::vector<uint16_t> mTyped;
    std::vector<Platform::KeyStroke> mStrokes;
};

CORVANE_DECLARE_ACCESSOR(InputManager)

} // namespace Corvane

#include "App/InputManager.h"

#include <cstring>

#include "Log/LogManager.h"
#include "Platform/Input.h"
#include "Platform/Window.h"
#include "Render/RenderSystem.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(InputManager)

InputManager::InputManager(Platform::Window* window) : mWindow(window)
{
    Platform::ResetInput();
    LogWrite("Creating DirectInput");
}

InputManager::~InputManager() = default;

void InputManager::Update()
{
    std::memcpy(mPrevKeys, mKeys, sizeof mKeys);
    std::memset(mKeys, 0, sizeof mKeys);
    mPrevLeft = mLeft;
    mPrevRight = mRight;
    mLeft = mRight = 0;
    mWheel = 0.0f;

    Platform::ReadKeyboard(mKeys);
    FollowClientArea();
    Platform::MouseReading mouse = Platform::ReadMouse();
    if (mRelative) {
        mX += mouse.dx;
        mY += mouse.dy;
    } else {
        mX = mouse.x;
        mY = mouse.y;
    }
    mWheel = mouse.wheel;
    mLeft = mouse.left;
    mRight = mouse.right;
    mStrokes = Platform::TakeKeyStrokes();
    mTyped.clear();
    for (const Platform::KeyStroke& stroke : mStrokes)
        if (stroke.unit != 0)
            mTyped.push_back(stroke.unit);
}

void InputManager::FollowClientArea()
{
    const RenderSystem* render = RenderSystem::GetSingletonPtr();
    if (!mWindow || !render)
        return;
    const int width = mWindow->ClientWidth(), height = mWindow->ClientHeight();
    const bool windowed = render->IsWindowed();
    // A switch between full screen and a window moves the client area under a still pointer, and the same
    // client pixel then shows another game point: the old position would point at a button (the main
    // menu's Quit) the pointer is nowhere near.
    const bool changed =
        mClientWidth >= 0 && (width != mClientWidth || height != mClientHeight || windowed != mWindowed);
    Platform::FollowWindow(mWindow->NativeHandle(), width, height, changed);
    mClientWidth = width;
    mClientHeight = height;
    mWindowed = windowed;
}

void InputManager::Clear()
{
    std::memset(mKeys, 0, sizeof mKeys);
    std::memset(mPrevKeys, 0, sizeof mPrevKeys);
    mLeft = mRight = mPrevLeft = mPrevRight = 0;
    mX = mY = 0.0f;
    mWheel = 0.0f;
    mTyped.clear();
    mStrokes.clear();
    // What happened meanwhile must not arrive as input when the window comes back.
    Platform::ResetInput();
}

bool InputManager::IsKeyPressed(uint32_t key) const
{
    if (key > 255)
        return false;
    return (mKeys[key] & 0x80) && !(mPrevKeys[key] & 0x80);
}

bool InputManager::IsKeyDown(uint32_t key) const
{
    return key <= 255 && (mKeys[key] & 0x80);
}

Vector2 InputManager::GetMousePos() const
{
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    if (!render)
        return Vector2(mX, mY);
    return render->ClientToBackBuffer(Vector2(mX, mY));
}

} // namespace Corvane

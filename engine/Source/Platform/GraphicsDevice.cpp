/*
 * Implements the parts of the device that every backend shares, leaving DoReset and DoPresent to
 * the subclass. It fills a static texture through Lock for devices that do not take texels at
 * creation. A lost-device state machine, kept in mLost and mLostTestsLeft, is shared by
 * TestCooperativeLevel, Reset, Present and InjectLoss.
 */
#include "Platform/GraphicsDevice.h"

#include <algorithm>

#include "Platform/SystemCursor.h"

namespace Corvane::Platform {

std::unique_ptr<DeviceTexture> GraphicsDevice::CreateFilledTexture(int width, int height, const uint32_t* texels)
{
    std::unique_ptr<DeviceTexture> texture = CreateTexture(width, height, TextureUsage::Static);
    LockedRect locked;
    // Null comes back for a missing texture, null texels or a failed lock; in the last case the
    // made texture is destroyed as the unique_ptr leaves scope.
    if (!texture || !texels || !texture->Lock(nullptr, locked))
        return nullptr;
    // Rows are copied one at a time because the pitch may exceed width times four: with width 3
    // and pitch 16, each row copies 12 bytes and skips 4.
    for (int y = 0; y < height; ++y)
        std::copy_n(texels + size_t(y) * size_t(width), size_t(width),
                    reinterpret_cast<uint32_t*>(locked.bits + size_t(y) * size_t(locked.pitch)));
    texture->Unlock();
    return texture;
}

DeviceState GraphicsDevice::TestCooperativeLevel()
{
    if (!mLost)
        return DeviceState::Ready;
    // After InjectLoss(2), the test reports Lost, Lost, then NotReset until Reset succeeds.
    if (mLostTestsLeft > 0) {
        --mLostTestsLeft;
        return DeviceState::Lost;
    }
    return DeviceState::NotReset;
}

bool GraphicsDevice::Reset(int backBufferWidth, int backBufferHeight)
{
    if (mLost && mLostTestsLeft > 0)
        return false; // still lost: the owner retries once the test says NotReset
    if (!DoReset(backBufferWidth, backBufferHeight)) {
        // A failed reset leaves the device waiting for another one.
        mLost = true;
        mLostTestsLeft = 0;
        return false;
    }
    // Success clears any injected countdown as well as the loss.
    mLost = false;
    mLostTestsLeft = 0;
    return true;
}

DeviceState GraphicsDevice::Present()
{
    if (mLost)
        return DeviceState::Lost;
    DoPresent();
    return DeviceState::Ready;
}

void GraphicsDevice::InjectLoss(int lostTests)
{
    mLost = true;
    mLostTestsLeft = lostTests < 0 ? 0 : lostTests;
}

bool GraphicsDevice::SetCursorProperties(int hotX, int hotY, const uint32_t* argb, int width, int height)
{
    return SetColourCursor(argb, width, height, hotX, hotY);
}

} // namespace Corvane::Platform

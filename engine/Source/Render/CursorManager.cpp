#include "Render/CursorManager.h"

#include <algorithm>

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Platform/Events.h"
#include "Platform/GraphicsDevice.h"
#include "Platform/SystemCursor.h"
#include "Render/JpegDecoder.h"
#include "Render/PngDecoder.h"
#include "Render/RenderSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(CursorManager)

namespace {

// Larger images are no cursor anyone draws.
constexpr int kMaxCursorSide = 1024;

void RestoreCursor()
{
    if (CursorManager* cursor = CursorManager::GetSingletonPtr())
        cursor->ApplyHardwareCursor();
}

// A hotspot within the image, in whole pixels truncated towards zero.
int HotspotPixel(float value, int side)
{
    if (!(value > 0.0f))
        return 0;
    return value < float(side) ? int(value) : side - 1;
}

} // namespace

CursorManager::CursorManager()
{
    RenderSystem::SetCursorRestoreHook(&RestoreCursor);
}

CursorManager::~CursorManager()
{
    // The sprite went with the sprite manager; only the window's image cursor is left to free.
    RenderSystem::SetCursorRestoreHook(nullptr);
    Platform::ReleaseColourCursor();
}

void CursorManager::SetCursorImage(const std::string& image, const Vector2& hotspot)
{
    SpriteManager* sprites = _GetSpriteManager();
    if (!sprites)
        return;
    mCursorSprite = sprites->CreateAnimatedSprite(image);
    mHotspotX = hotspot.x;
    mHotspotY = hotspot.y;
    mPixels.reset();
    mPixelWidth = mPixelHeight = 0;
    if (mCursorSprite->GetTexture())
        ReadPixels(image);
    ApplyHardwareCursor();
}

bool CursorManager::ReadPixels(const std::string& image)
{
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    FileData file;
    if (!files || !files->FindFileData(image, "rb", file))
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.GetData());
    const size_t size = file.GetSize();
    PngImage png;
    JpegImage jpeg;
    if (LooksLikePng(bytes, size) && DecodePng(bytes, size, kMaxCursorSide, png)) {
        mPixels = std::move(png.texels);
        mPixelWidth = png.width;
        mPixelHeight = png.height;
        return true;
    }
    if (LooksLikeJpeg(bytes, size) && DecodeJpeg(bytes, size, kMaxCursorSide, jpeg)) {
        const size_t count = size_t(jpeg.width) * size_t(jpeg.height);
        mPixels = std::make_unique<uint32_t[]>(count);
        const uint8_t* c = jpeg.pixels.get();
        for (size_t i = 0; i < count; ++i, c += 4)
            mPixels[i] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
        mPixelWidth = jpeg.width;
        mPixelHeight = jpeg.height;
        return true;
    }
    return false;
}

void CursorManager::ApplyHardwareCursor()
{
    // The pixels exist only for an image that loaded; the sprite itself is not touched here, since the
    // sprite manager may already have deleted it.
    if (!mPixels)
        return;
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    Platform::GraphicsDevice* device = render ? render->GetDevice() : nullptr;
    if (!device)
        return;
    device->SetCursorProperties(HotspotPixel(mHotspotX, mPixelWidth), HotspotPixel(mHotspotY, mPixelHeight),
                                mPixels.get(), mPixelWidth, mPixelHeight);
}

// The window is asked to choose its pointer again, as moving the pointer would.
static void AskForCursorAgain()
{
    Platform::PostWindowMessage(Platform::WindowMessage{Platform::MessageType::SetCursor, 0, Platform::PointerHitTest()});
}

void CursorManager::SetSystemCursor(bool useSystemCursor)
{
    mUseSystemCursor = useSystemCursor;
    // Asked again even when nothing changed.
    AskForCursorAgain();
}

void CursorManager::SetDrawnByGame(bool drawn)
{
    mDrawnByGame = drawn;
    AskForCursorAgain();
}

bool CursorManager::UpdateSystemCursor(bool active, bool overClientArea)
{
    mSystemCursorHidden = active && overClientArea && (!mUseSystemCursor || !mDisplay || mDrawnByGame);
    if (mSystemCursorHidden && mDrawnByGame)
        Platform::HidePointer();
    else
        Platform::ShowSystemCursor(!mSystemCursorHidden);
    return mSystemCursorHidden;
}

} // namespace Corvane

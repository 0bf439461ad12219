/*
 * Shows the main menu's corner logo when both of its pictures are found beside the content, swaps
 * to the lit picture under the mouse, and on a release over it reads a link file and hands its web
 * address to the platform browser. Load must run first, because Update and Draw do nothing while
 * the sprites are null. The destructor gives both sprites back to the sprite manager.
 */
#include "GUI/MenuLogo.h"

#include <cstdio>

#include "File/FileSysManager.h"
#include "GameApplication.h"
#include "Log/LogManager.h"
#include "Platform/WebBrowser.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using namespace Corvane;

namespace {

// A link file is a line or a small shortcut; anything longer is read no further.
constexpr size_t kMaxLinkBytes = 64 * 1024;

// Beside the content, not in the folder the game was started from.
std::string Local(const std::string& name)
{
    const FileSysManager* files = FileSysManager::GetSingletonPtr();
    // Without a file system manager the name is used as given, so it is opened relative to the
    // working folder.
    return files ? files->LocalPath(name) : name;
}

bool Opens(const std::string& name)
{
    FILE* file = std::fopen(Local(name).c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace

MenuLogo::~MenuLogo()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        sprites->DeleteSprite(mNormal);
        sprites->DeleteSprite(mHover);
    }
}

void MenuLogo::Load()
{
    mAvailable = Opens("fsdata/logo_a.png") && Opens("fsdata/logo_na.png") ? 1 : 0;
    // Without both pictures there is nothing to show: no sprite is made, and no missing picture is logged.
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    if (!mAvailable || !sprites)
        return;
    mNormal = sprites->CreateSprite("logo_na.png");
    mHover = sprites->CreateSprite("logo_a.png");
    // The hit area is the normal picture's size at the origin, which is where Draw puts either
    // picture.
    mHitRect = Rect(0.0f, 0.0f, mNormal->GetImageWidth(), mNormal->GetImageHeight());
}

void MenuLogo::Update(const Vector2& mouse, bool released)
{
    if (!mNormal || !mHover)
        return;
    mHovered = mHitRect.Contains(mouse.x, mouse.y) ? 1 : 0;
    if (released && mHovered && mAvailable)
        OpenLink("website.url");
}

void MenuLogo::Draw()
{
    if (!mAvailable || !mNormal || !mHover)
        return;
    (mHovered ? mHover : mNormal)->Draw(0, 0);
}

bool MenuLogo::OpenLink(const std::string& file)
{
    FILE* link = std::fopen(Local(file).c_str(), "rb");
    if (!link) {
        LogWrite("%s is missing: the logo opens nothing", file.c_str());
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t n = 0;
    // The cap is checked before each read, so up to one buffer past 64 KiB can still be kept.
    while (text.size() < kMaxLinkBytes && (n = std::fread(buffer, 1, sizeof buffer, link)) > 0)
        text.append(buffer, n);
    std::fclose(link);
    const std::string address = GameApplication::WebAddressOfUrlFile(text);
    if (address.empty()) {
        LogWrite("%s holds no single web address: the logo opens nothing", file.c_str());
        return false;
    }
    if (!Platform::OpenWebAddress(address)) {
        LogWrite("%s: the browser could not be started", file.c_str());
        return false;
    }
    return true;
}

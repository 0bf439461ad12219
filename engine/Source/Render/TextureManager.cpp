#include "Render/TextureManager.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "Log/LogManager.h"
#include "Platform/GraphicsDevice.h"
#include "Render/Texture.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(TextureManager)

namespace {

std::string LowerCase(const std::string& name)
{
    std::string key = name;
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Texture creation may run on a loading thread: it waits while another thread is inside a frame.
std::unique_lock<std::recursive_mutex> LockDevice(Platform::GraphicsDevice* device)
{
    return device ? std::unique_lock<std::recursive_mutex>(device->Mutex()) : std::unique_lock<std::recursive_mutex>();
}

} // namespace

TextureManager::TextureManager(Platform::GraphicsDevice* device) : mDevice(device)
{
    mRenderTextures.SetName("mRenderTextures");
}

TextureManager::~TextureManager()
{
    auto lock = LockDevice(mDevice);
    for (auto& [key, texture] : mTextures) {
        LogWrite("Unload Texture: %s", key.c_str());
        // A render texture whose name was taken lives only in the list; it is freed below.
        auto it = std::find(mRenderTextures.begin(), mRenderTextures.end(), texture);
        if (it != mRenderTextures.end())
            mRenderTextures.erase(it);
        Free(texture);
    }
    mTextures.clear();
    for (Texture* texture : mRenderTextures)
        Free(texture);
    mRenderTextures.clear();
}

void TextureManager::Free(Texture* texture)
{
    if (mFreeListener)
        mFreeListener(texture);
    delete texture;
}

Texture* TextureManager::GetTexture(const std::string& name)
{
    auto lock = LockDevice(mDevice);
    const std::string key = LowerCase(name);
    auto found = mTextures.find(key);
    if (found != mTextures.end()) {
        found->second->SetUseCount(found->second->GetUseCount() + 1);
        return found->second;
    }
    auto* texture = new Texture(mDevice);
    if (!texture->Load(key)) {
        delete texture;
        LogWrite("NULL %s", key.c_str());
        return nullptr;
    }
    texture->SetUseCount(0);
    mTextures.emplace(key, texture);
    return texture;
}

Texture* TextureManager::CreateRenderTexture(const std::string& name, int width, int height)
{
    auto lock = LockDevice(mDevice);
    auto* texture = new Texture(mDevice);
    if (!texture->CreateRenderTarget(width, height)) {
        delete texture;
        LogWrite("Create RenderTexture Failed: %s ", name.c_str());
        return nullptr;
    }
    texture->SetUseCount(0);
    mRenderTextures.push_back(texture);
    // A name already in use keeps its texture; the new one is then reached through the list only.
    mTextures.emplace(LowerCase(name), texture);
    return texture;
}

void TextureManager::UnloadTexture(Texture* texture)
{
    if (!texture)
        return;
    auto lock = LockDevice(mDevice);
    auto entry = std::find_if(mTextures.begin(), mTextures.end(), [&](const auto& e) { return e.second == texture; });
    auto listed = std::find(mRenderTextures.begin(), mRenderTextures.end(), texture);
    if (entry == mTextures.end() && listed == mRenderTextures.end()) {
        LogWrite("Texture not find");
        return;
    }
    if (texture->GetUseCount() > 0) {
        texture->SetUseCount(texture->GetUseCount() - 1);
        return;
    }
    if (entry != mTextures.end()) {
        LogWrite("Unload Texture: %s", entry->first.c_str());
        mTextures.erase(entry);
    }
    if (listed != mRenderTextures.end())
        mRenderTextures.erase(listed);
    Free(texture);
}

void TextureManager::AddUse(Texture* texture)
{
    if (!texture)
        return;
    auto lock = LockDevice(mDevice);
    texture->SetUseCount(texture->GetUseCount() + 1);
}

void TextureManager::InvalidateRenderTextures()
{
    for (Texture* texture : mRenderTextures)
        texture->Release();
}

void TextureManager::RestoreAllTextures()
{
    LogWrite("RestoreAllTextures - begin");
    for (Texture* texture : mRenderTextures) {
        if (!texture->CreateRenderTarget(int(texture->GetWidth()), int(texture->GetHeight())))
            LogWrite("Restore RenderTexture Failed");
    }
    LogWrite("RestoreAllTextures - end");
}

} // namespace Corvane

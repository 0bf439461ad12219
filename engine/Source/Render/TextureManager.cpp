/*
 * Shares textures by lower-cased name. GetTexture returns an existing entry with its use count
 * raised, or revives a kept texture, takes a prefetched decode, or decodes and uploads anew. At
 * zero users, UnloadTexture either frees the texture or, when a keep budget is set, moves it into
 * a FIFO of kept textures bounded by mKeepBudget bytes. Each kept texture carries a stamp of its
 * source files, so a changed file is decoded again. Prefetch decodes a batch in parallel outside
 * the device lock, and render textures live in their own list across device resets.
 */
#include "Render/TextureManager.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <string_view>

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Platform/GraphicsDevice.h"
#include "Render/Texture.h"
#include "Util/ParallelFor.h"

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
    // Without a device the lock is empty and nothing is locked; the mutex is recursive, so a
    // thread already holding it can lock it again.
    return device ? std::unique_lock<std::recursive_mutex>(device->Mutex()) : std::unique_lock<std::recursive_mutex>();
}

// What a texture of this file is made from: the file's bytes and, for a JPEG, its alpha companion's (or
// its absence). The same stamp means the same picture; nothing when the file cannot be read.
std::optional<size_t> SourceStamp(const std::string& key)
{
    FileSysManager* files = _GetFileSysManager();
    FileData data;
    if (!files || !files->FindFileData(key, "rb", data))
        return std::nullopt;
    size_t stamp = std::hash<std::string_view>{}(std::string_view(data.GetData(), data.GetSize()));
    if (key.find(".jpg") != std::string::npos) {
        FileData alpha;
        const std::string alphaName = key.substr(0, key.rfind('.')) + "_a.jpg";
        const size_t alphaStamp = files->FindFileData(alphaName, "rb", alpha)
                                      ? std::hash<std::string_view>{}(std::string_view(alpha.GetData(), alpha.GetSize()))
                                      : 0x5bd1e995u;
        // The companion's stamp is mixed into the file's, so a change in either file changes the
        // result, barring hash collisions.
        stamp ^= alphaStamp + 0x9e3779b97f4a7c15u + (stamp << 6) + (stamp >> 2);
    }
    return stamp;
}

size_t TexelBytes(const Texture* texture)
{
    // Counts 4 bytes per texel: a 256x128 texture counts 131,072 bytes.
    return size_t(texture->GetWidth()) * size_t(texture->GetHeight()) * 4;
}

} // namespace

TextureManager::TextureManager(Platform::GraphicsDevice* device) : mDevice(device)
{
    mRenderTextures.SetName("mRenderTextures");
}

TextureManager::~TextureManager()
{
    // Textures in the map are freed first; a render texture is taken out of the list beforehand so
    // it is not freed twice.
    auto lock = LockDevice(mDevice);
    for (auto& [key, texture] : mTextures) {
        LogTrace("Unload Texture: %s", key.c_str());
        // A render texture whose name was taken lives only in the list; it is freed below.
        auto it = std::find(mRenderTextures.begin(), mRenderTextures.end(), texture);
        if (it != mRenderTextures.end())
            mRenderTextures.erase(it);
        Free(texture);
    }
    mTextures.clear();
    // A budget of 0 frees every kept texture.
    TrimKept(0);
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
        // The count tracks users beyond the first, so each further hit adds one.
        found->second->SetUseCount(found->second->GetUseCount() + 1);
        return found->second;
    }
    // Kept textures are checked before prefetched decodes, and both before decoding anew.
    if (Texture* kept = Revive(key))
        return kept;
    auto prefetched = mPrefetched.find(key);
    if (prefetched != mPrefetched.end()) {
        // Moved out before the entry is erased, so Upload still has the image.
        const Prefetched ready = std::move(prefetched->second);
        mPrefetched.erase(prefetched);
        return Upload(key, ready.image, ready.stamp);
    }
    // Stamped before the decode: a file that changes meanwhile is read again next time rather than served.
    const std::optional<size_t> stamp = mKeepBudget > 0 ? SourceStamp(key) : std::nullopt;
    // Counted even when there is no device and nothing is decoded.
    ++mDecodes;
    if (!mDevice) {
        LogTrace("NULL %s", key.c_str());
        return nullptr;
    }
    return Upload(key, Texture::Decode(key, mDevice->MaxTextureSize()), stamp);
}

Texture* TextureManager::Upload(const std::string& key, const Texture::Image& image, const std::optional<size_t>& stamp)
{
    // A failed texture was never registered, so it is deleted directly rather than through Free.
    auto* texture = new Texture(mDevice);
    if (!texture->Upload(key, image)) {
        delete texture;
        LogTrace("NULL %s", key.c_str());
        return nullptr;
    }
    // A new texture starts at 0, meaning one user.
    texture->SetUseCount(0);
    mTextures.emplace(key, texture);
    if (stamp)
        mStamps[texture] = *stamp;
    return texture;
}

void TextureManager::Prefetch(const std::vector<std::string>& names)
{
    std::vector<std::string> keys;
    int maxSide = 0;
    bool stamped = false;
    {
        auto lock = LockDevice(mDevice);
        // Each call discards the previous prefetched set, even when there is no device.
        mPrefetched.clear();
        if (!mDevice)
            return;
        maxSide = mDevice->MaxTextureSize();
        stamped = mKeepBudget > 0;
        for (const std::string& name : names) {
            std::string key = LowerCase(name);
            // Names that are already kept, loaded or repeated in the batch are skipped.
            const bool kept = std::any_of(mKept.begin(), mKept.end(), [&](const Kept& k) { return k.key == key; });
            if (!kept && !mTextures.count(key) && std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(std::move(key));
        }
    }
    // The decodes touch nothing shared but the file reads and the log, so frames go on meanwhile.
    std::vector<Prefetched> decoded(keys.size());
    // Each index writes only its own slot in decoded, so the workers need no lock.
    ParallelFor(keys.size(), [&](size_t i) {
        if (stamped)
            decoded[i].stamp = SourceStamp(keys[i]);
        decoded[i].image = Texture::Decode(keys[i], maxSide);
    }, 1);
    auto lock = LockDevice(mDevice);
    mDecodes += keys.size();
    for (size_t i = 0; i < keys.size(); ++i)
        mPrefetched.emplace(keys[i], std::move(decoded[i]));
}

void TextureManager::DropPrefetched()
{
    auto lock = LockDevice(mDevice);
    mPrefetched.clear();
}

void TextureManager::SetKeepBudget(size_t bytes)
{
    auto lock = LockDevice(mDevice);
    mKeepBudget = bytes;
    // Lowering the budget frees kept textures at once, and 0 frees them all and stops further
    // keeping.
    TrimKept(bytes);
}

Texture* TextureManager::Revive(const std::string& key)
{
    auto kept = std::find_if(mKept.begin(), mKept.end(), [&](const Kept& k) { return k.key == key; });
    if (kept == mKept.end())
        return nullptr;
    Texture* texture = kept->texture;
    const size_t stamp = kept->stamp;
    mKeptBytes -= kept->bytes;
    // The entry is removed before the stamp check, so the texture is either revived or freed.
    mKept.erase(kept);
    // An unreadable file gives no stamp, which never equals the kept one, so the texture is freed.
    if (SourceStamp(key) != stamp) {
        LogWrite("Unload Texture: %s (its file changed)", key.c_str());
        Free(texture);
        return nullptr;
    }
    // A revived texture starts again with one user.
    texture->SetUseCount(0);
    mTextures.emplace(key, texture);
    mStamps[texture] = stamp;
    return texture;
}

void TextureManager::Keep(const std::string& key, Texture* texture)
{
    auto stamp = mStamps.find(texture);
    const size_t bytes = TexelBytes(texture);
    // A texture loaded without a stamp, or one larger than the whole budget, is freed at once.
    if (stamp == mStamps.end() || bytes > mKeepBudget) {
        if (stamp != mStamps.end())
            mStamps.erase(stamp);
        LogTrace("Unload Texture: %s", key.c_str());
        Free(texture);
        return;
    }
    // New textures go to the back and TrimKept frees from the front. For example, with a 1 MB
    // budget, keeping a 600 KB texture after another 600 KB one frees the older.
    mKept.push_back(Kept{key, texture, stamp->second, bytes});
    mStamps.erase(stamp);
    mKeptBytes += bytes;
    TrimKept(mKeepBudget);
}

void TextureManager::TrimKept(size_t budget)
{
    while (!mKept.empty() && mKeptBytes > budget) {
        Kept oldest = mKept.front();
        mKept.pop_front();
        mKeptBytes -= oldest.bytes;
        LogTrace("Unload Texture: %s", oldest.key.c_str());
        Free(oldest.texture);
    }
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
    // A pointer found in neither place is logged and ignored.
    if (entry == mTextures.end() && listed == mRenderTextures.end()) {
        LogWrite("Texture not find");
        return;
    }
    // Other users remain, so only the count drops.
    if (texture->GetUseCount() > 0) {
        texture->SetUseCount(texture->GetUseCount() - 1);
        return;
    }
    // A render texture is never kept; if it also has a map entry, that entry is erased below.
    if (listed != mRenderTextures.end()) {
        mRenderTextures.erase(listed);
    } else if (entry != mTextures.end() && mKeepBudget > 0) {
        const std::string key = entry->first;
        mTextures.erase(entry);
        Keep(key, texture);
        return;
    }
    if (entry != mTextures.end()) {
        LogTrace("Unload Texture: %s", entry->first.c_str());
        mTextures.erase(entry);
    }
    // The stamp is erased so no entry stays behind for a freed pointer.
    mStamps.erase(texture);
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
    // Release frees only the device texture; the stored size is what RestoreAllTextures uses to
    // recreate it.
    for (Texture* texture : mRenderTextures)
        texture->Release();
}

void TextureManager::RestoreAllTextures()
{
    LogWrite("RestoreAllTextures - begin");
    for (Texture* texture : mRenderTextures) {
        // The stored float size is converted back to int for the new render target.
        if (!texture->CreateRenderTarget(int(texture->GetWidth()), int(texture->GetHeight())))
            LogWrite("Restore RenderTexture Failed");
    }
    LogWrite("RestoreAllTextures - end");
}

} // namespace Corvane

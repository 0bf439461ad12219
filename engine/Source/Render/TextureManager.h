#pragma once
// Loads every image the engine draws, sharing one texture among all users of a file name (in any letter
// case), and makes the render-target textures, which it frees before and makes again after a device reset.
// With a keep budget, a texture its last user gives back waits, so that the next level's load that asks for
// the same unchanged file finds it uploaded instead of decoding it again.

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Render/Texture.h"
#include "Util/SafeVector.h"
#include "Util/Singleton.h"

namespace Corvane {

namespace Platform {
class GraphicsDevice;
}
class TextureManager : public Singleton<TextureManager> {
public:
    explicit TextureManager(Platform::GraphicsDevice* device);
    ~TextureManager() override;

    // The shared texture of an image file, or null (logged) when it cannot be loaded.
    Texture* GetTexture(const std::string& name);
    // A new render-target texture, or null (logged) when it cannot be made.
    Texture* CreateRenderTexture(const std::string& name, int width, int height);
    // Gives back one use; the last one frees the texture.
    void UnloadTexture(Texture* texture);
    // One more use of a texture someone else obtained (a sprite showing the game's render texture), given
    // back with UnloadTexture like any other.
    void AddUse(Texture* texture);

    // Up to this many bytes of texels stay on the device once their last user gives them back (the ones given
    // back longest ago go first), and serve GetTexture again while their files hold the same bytes. 0, the
    // default, frees a texture with its last use.
    void SetKeepBudget(size_t bytes);
    size_t GetKeptCount() const { return mKept.size(); }
    // Image files decoded since the manager was made: a file served from the kept textures is not counted.
    size_t GetDecodeCount() const { return mDecodes; }

    // Decodes the files of the list that are neither in use nor kept, several at once and outside the
    // device lock, so that the GetTexture calls of the load that follows only upload them. A file that
    // cannot be decoded is reported by that GetTexture as if it had been decoded there. Decoded files wait
    // until asked for, or until DropPrefetched (or the next Prefetch) lets the rest go.
    void Prefetch(const std::vector<std::string>& names);
    void DropPrefetched();
    size_t GetPrefetchedCount() const { return mPrefetched.size(); }

    // Around a device reset: free the render targets' device textures, then make them again, empty.
    void InvalidateRenderTextures();
    void RestoreAllTextures();

    // Told just before a texture is freed, so that nothing goes on drawing with it.
    void SetFreeListener(std::function<void(Texture*)> listener) { mFreeListener = std::move(listener); }

    size_t GetTextureCount() const { return mTextures.size(); }
    size_t GetRenderTextureCount() const { return mRenderTextures.size(); }

private:
    struct Kept {
        std::string key;
        Texture* texture;
        size_t stamp;
        size_t bytes;
    };

    struct Prefetched {
        Texture::Image image;
        std::optional<size_t> stamp; // taken before the decode, as GetTexture does
    };

    void Free(Texture* texture);
    // Makes the texture of a decoded file and lists it under key; null (logged) when it cannot be made.
    Texture* Upload(const std::string& key, const Texture::Image& image, const std::optional<size_t>& stamp);
    // The kept texture of the file when its bytes are still the ones it was made from; a stale one is freed.
    Texture* Revive(const std::string& key);
    void Keep(const std::string& key, Texture* texture);
    void TrimKept(size_t budget);

    Platform::GraphicsDevice* mDevice;
    std::map<std::string, Texture*> mTextures;
    SafeVector<Texture*> mRenderTextures;
    std::function<void(Texture*)> mFreeListener;
    size_t mKeepBudget = 0;
    size_t mKeptBytes = 0;
    std::list<Kept> mKept;                 // given back longest ago first
    std::map<Texture*, size_t> mStamps; // of the textures in use, while there is a keep budget
    std::map<std::string, Prefetched> mPrefetched;
    size_t mDecodes = 0;
};

CORVANE_DECLARE_ACCESSOR(TextureManager)

} // namespace Corvane

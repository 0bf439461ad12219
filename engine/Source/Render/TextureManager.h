#pragma once
// Loads every image the engine draws, sharing one texture among all users of a file name (in any letter
// case), and makes the render-target textures, which it frees before and makes again after a device reset.

#include <functional>
#include <map>
#include <string>

#include "Util/SafeVector.h"
#include "Util/Singleton.h"

namespace Corvane {

namespace Platform {
class GraphicsDevice;
}
class Texture;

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

    // Around a device reset: free the render targets' device textures, then make them again, empty.
    void InvalidateRenderTextures();
    void RestoreAllTextures();

    // Told just before a texture is freed, so that nothing goes on drawing with it.
    void SetFreeListener(std::function<void(Texture*)> listener) { mFreeListener = std::move(listener); }

    size_t GetTextureCount() const { return mTextures.size(); }
    size_t GetRenderTextureCount() const { return mRenderTextures.size(); }

private:
    void Free(Texture* texture);

    Platform::GraphicsDevice* mDevice;
    std::map<std::string, Texture*> mTextures;
    SafeVector<Texture*> mRenderTextures;
    std::function<void(Texture*)> mFreeListener;
};

CORVANE_DECLARE_ACCESSOR(TextureManager)

} // namespace Corvane

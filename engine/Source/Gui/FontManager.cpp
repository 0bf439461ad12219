/*
 * Caches fonts by file name: it loads each on first request, owns it, and deletes all of them when
 * the manager is destroyed.
 */
#include "Gui/FontManager.h"

#include "Gui/Font.h"
#include "Util/StringConvert.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(FontManager)

FontManager::FontManager() = default;

FontManager::~FontManager()
{
    for (auto& entry : mFonts) {
        delete entry.second;
        entry.second = nullptr;
    }
    mFonts.clear();
}

Font* FontManager::GetFont(const std::string& fileName)
{
    // The lowered name is both the map key and the load path, so names that differ only in case
    // share one Font.
    std::string key = ToLower(fileName);
    auto found = mFonts.find(key);
    if (found != mFonts.end())
        return found->second;
    Font* font = new Font();
    font->Load(key);
    mFonts.emplace(std::move(key), font);
    return font;
}

} // namespace Corvane

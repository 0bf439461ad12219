#pragma once
// Loads each font file once and hands out the shared Font by file name, in any letter case. Owns the fonts.

#include <map>
#include <string>

#include "Util/Singleton.h"

namespace Corvane {

class Font;

class FontManager : public Singleton<FontManager> {
public:
    FontManager();
    ~FontManager() override;

    // Never null: a font that cannot be read is registered empty and draws nothing.
    Font* GetFont(const std::string& fileName);

    size_t GetFontCount() const { return mFonts.size(); }

private:
    std::map<std::string, Font*> mFonts;
};

CORVANE_DECLARE_ACCESSOR(FontManager)

} // namespace Corvane

#pragma once
// The engine's managers that the game's content needs to be built and drawn as the program builds it, without
// the program: the folders searched, the string table, a render system (one that records, or the caller's
// own), and the sprite, font, input and GUI managers. Made in the order the application makes them, gone in
// the reverse order.

#include <memory>
#include <string>
#include <vector>

#include "App/InputManager.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"

class ContentEngine {
public:
    // The folders are searched in their order; the string table is read when one of them holds it.
    explicit ContentEngine(const std::vector<std::string>& folders, std::unique_ptr<Corvane::RenderSystem> render = nullptr)
        : mRender(render ? std::move(render)
                         : std::make_unique<Corvane::RenderSystem>(std::make_unique<Corvane::Platform::RecordingGraphicsDevice>(),
                                                                   1024, 768, true))
    {
        for (const std::string& folder : folders)
            mFiles.AddPath(folder);
        mHasStrings = Has("strings.xml");
        if (mHasStrings)
            mStrings.Load("strings.xml");
    }

    Corvane::GuiManager& Gui() { return mGui; }
    Corvane::RenderSystem& Render() { return *mRender; }
    Corvane::SpriteManager& Sprites() { return mSprites; }
    // True when a folder holds the file (in any case, as the program finds it).
    bool Has(const std::string& name)
    {
        Corvane::FileData data;
        return mFiles.FindFileData(name, data);
    }
    bool HasStrings() const { return mHasStrings; }
    // The file's bytes as the program reads them; false when no folder holds it.
    bool Read(const std::string& name, Corvane::FileData& data) { return mFiles.FindFileData(name, data); }
    // Runs a data file into the script; false (with a problem line) when it is missing or does not run.
    bool RunFile(Corvane::LuaScript& script, const std::string& file, std::vector<std::string>& problems)
    {
        if (!Has(file)) {
            problems.push_back(file + ": the file is in no content folder");
            return false;
        }
        if (script.LoadFile(file) != 0) {
            problems.push_back(file + ": the file does not run");
            return false;
        }
        return true;
    }

private:
    Corvane::FileSysManager mFiles;
    Corvane::LocaleManager mStrings;
    bool mHasStrings = false;
    std::unique_ptr<Corvane::RenderSystem> mRender;
    Corvane::SpriteManager mSprites;
    Corvane::FontManager mFonts;
    Corvane::InputManager mInput{nullptr};
    Corvane::GuiManager mGui;
};

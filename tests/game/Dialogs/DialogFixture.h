#pragma once
// The dialog tests' world: the game's screen list (the level screen with a level that builds nothing, the
// map, a main menu probe and the cut-scene player), all sixteen windows built from small layouts written
// here, the profile manager over a save folder of its own, null sound, the cursor, and a clock the test
// moves. A frame runs as the program runs one: the clock, the input, the shown window's update, its draw,
// the GUI's pass and the activation consumed. Buttons are pressed by putting them on the activation queue,
// as a click released over them does.

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/Gui/GuiFixture.h"
#include "Game/Game.h"
#include "GameGlobals.h"
#include "GUI/GameDialog.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiList.h"
#include "Main.h"
#include "Map.h"
#include "Platform/NullAudioDevice.h"
#include "Profile.h"
#include "Render/CursorManager.h"
#include "Sound/SoundManager.h"
#include "WindowManager.h"

namespace DialogFixture {

inline const char* kFolder = "saves";

inline std::string Button(const std::string& name)
{
    return "{Type = \"button\", Name = \"" + name + "\", Image = \"white.png\", Normal = {0, 0, 100, 40}},";
}
inline std::string Label(const std::string& name) { return "{Type = \"text\", Name = \"" + name + "\", Caption = \"" + name + "\"},"; }
inline std::string Picture(const std::string& name, int size)
{
    return "{Type = \"image\", Name = \"" + name + "\", Image = \"white.png\", SrcRect = {0, 0, " + std::to_string(size) +
           ", " + std::to_string(size) + "}},";
}
// Its track runs 200 pixels across from the element's place, 20 high.
inline std::string Slider(const std::string& name, int y)
{
    return "{Type = \"slider\", Name = \"" + name + "\", Image = \"white.png\", Pos = {0, " + std::to_string(y) +
           "}, Track = {0, 0, 200, 20}, Full = {0, 0, 200, 20}, Thumb = {0, 0, 20, 20}},";
}
inline std::string CheckBox(const std::string& name)
{
    return "{Type = \"checkbox\", Name = \"" + name + "\", Image = \"white.png\", Checked = {0, 0, 20, 20}, "
           "Unchecked = {20, 0, 40, 20}},";
}
// A name field of at most 16 characters in the font of the names.
inline std::string Edit(const std::string& name)
{
    return "{Type = \"edit\", Name = \"" + name + "\", Font = \"names.fnt\", MaxChars = 16},";
}

// The options window's elements: the music slider's track from (100, 100) to (300, 120).
inline const std::string kOptions = Slider("OPT_MUSIC_SLIDER", 0) + Slider("OPT_SOUND_SLIDER", 40) +
                                    CheckBox("OPT_EDUCATION_CHECKBOX") + CheckBox("OPT_FULLSCREEN_CHECKBOX") +
                                    CheckBox("OPT_PRETTYCURSOR_CHECKBOX") + Button("OPT_OK_BUTTON");

// A font of every letter, 8 x 16 each, for the names typed.
inline void WriteNamesFont()
{
    std::string glyphs;
    int x = 0;
    for (char c = 'A'; c <= 'z'; ++c, x += 8)
        if (std::isalpha(static_cast<unsigned char>(c)))
            glyphs += "{" + std::to_string(int(c)) + ", " + std::to_string(x % 256) + ", " + std::to_string(x / 256 * 16) + ", 8, 16},";
    TestSupport::WriteFile("names.fnt", "Image = \"white.png\"\nCharList = {" + glyphs + "}\n");
}

// A window at (100, 100) with the elements.
inline std::string Layout(const std::string& table, const std::string& elements, const std::string& globals = "")
{
    return table + " = {Pos = {100, 100},\n" + elements + "\n}\n" + globals;
}
inline void WriteLayout(const std::string& file, const std::string& table, const std::string& elements,
                        const std::string& globals = "")
{
    TestSupport::WriteFile(file, Layout(table, elements, globals));
}

inline void WriteLayouts()
{
    WriteNamesFont();
    WriteLayout("GameMenu.gui", "GameMenu",
                Button("GAMEMENU_CONTINUE_BUTTON") + Button("GAMEMENU_MAPE_BUTTON") + Button("GAMEMENU_MAINMENU_BUTTON") +
                    Button("GAMEMENU_RESTART_BUTTON") + Button("GAMEMENU_SETTINGS_BUTTON"));
    WriteLayout("YesNoAlertGui.gui", "YesNoAlertGui",
                Label("YESNO_LEAVE_LEVEL_WARNING_TEXT") + Label("YESNO_RESTART_LEVEL_WARNING_TEXT") + Button("YESNO_OK") +
                    Button("YESNO_CANCEL"));
    WriteLayout("StartNewLevelGui.gui", "StartNewLevelGui", Button("STARTNEW_OK") + Button("STARTNEW_CANCEL"));
    WriteLayout("ContinueLevelGui.gui", "ContinueLevelGui", Button("CONTINUE_OK") + Button("CONTINUE_CANCEL"));
    WriteLayout("NewCharacterGui.gui", "NewCharacterGui",
                Label("NC_DESCRIPTION_TEXT") + Picture("NC_CHARACTER", 64) + Picture("NC_MAXSTUFF", 32) +
                    Picture("NC_WALK_TYPE", 32) + Button("NC_OK_BUTTON"));
    WriteLayout("ExitGui.gui", "ExitGui", Button("EXIT_GAME_OK") + Button("EXIT_GAME_CANCEL"));
    WriteLayout("Options.gui", "Options", kOptions);
    WriteLayout("Profiles.gui", "Profiles",
                "{Type = \"List\", Name = \"PROFILES_LIST\", Pos = {0, 0}, ListRect = {0, 0, 200, 100}, "
                "Select = {0, 0, 200, 20}}," +
                    Button("Profiles_OK") + Button("Profiles_Cancel") + Button("Profiles_Create") + Button("Profiles_Delete"));
    WriteLayout("TypeNameGui.gui", "TypeNameGui",
                Edit("TYPENAME_PLAYER_EDIT") + Label("TYPENAME_MAXCHAR_TEXT") + Button("TYPENAME_OK") + Button("TYPENAME_CANCEL"),
                "WrongUserText = \"NAME_TAKEN\"\nEmptyUserText = \"NAME_EMPTY\"\n");
    WriteLayout("TypeNameFirstRunGui.gui", "TypeNameFirstRunGui",
                Edit("TYPENAME_PLAYER_EDIT_FIRST") + Label("TYPENAME_MAXCHAR_TEXT_FIRST") + Button("TYPENAME_OK_FIRST") +
                    Button("TYPENAME_CANCEL"));
    WriteLayout("DeleteUser.gui", "DeleteUserGui", Button("DELETE_USER_OK") + Button("DELETE_USER_CANCEL"));
    WriteLayout("DeleteUserWarning.gui", "DeleteUserWarningGui", Button("DELETE_USER_OK_WARNING") + Button("DELETE_USER_CANCEL"));
    // Level 2 brings someone new; level 3's entry lacks most of its keys; level 4's is no table.
    TestSupport::WriteFile("MapSettings.lua", R"(MapSettings = {
        {},
        {newCharacter = {description = "NC_TWO", iconRect = {64, 0, 128, 64}, maxStuffRect = {32, 0, 64, 32},
                         walkTypeRect = {0, 32, 32, 64}}},
        {newCharacter = {iconRect = {1, 2, 3}}},
        {newCharacter = 5},
    })");
}

// The main menu screen: it only has to be there.
class MenuProbe : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
};

class World : public GuiFixture::Gui {
protected:
    static constexpr float kFrame = 0.1f; // a window fades out in two frames (0.2 s)

    // Layout files written in place of the usual ones (file, contents).
    explicit World(const std::map<std::string, std::string>& replaced = {})
    {
        std::filesystem::remove_all(kFolder);
        gSoftwareCursor = 0;
        gLoading = 0;
        gQuitRequested = 0;
        TestSupport::WriteFile("config.cfg", "DefaultSettings = {Music = 0.5, Sound = 0.25}\n");
        WriteLayouts();
        for (const auto& [file, contents] : replaced)
            TestSupport::WriteFile(file, contents);
        main.Add("Game", game, false);
        main.Add("Map", new Map(), false);
        main.Add("MainMenu", new MenuProbe(), false);
        main.Add("ScriptMoview", clips, false);
        game->SetLevelBuilder([](uint16_t) {});
        main.SetCurrent(1);
        windows.Load();
        // The level's results window asks for its cups and effects among the shipped content, which this
        // scratch folder lacks: the engine's reports of them are no concern of the dialogs.
        asserts.Clear();
        windows.Init();
        list = PlayerSelectGui::Get()->GetList();
        profiles = std::make_unique<ProfileManager>(kFolder);
        profiles->LoadUsers(true);
        profiles->LoadAll();
    }
    ~World() override { profiles.reset(); }

    // One frame of the given length, the mouse at (x, y), its button held or not.
    void Step(float seconds = kFrame, float x = -100.0f, float y = -100.0f, bool held = false)
    {
        mNow += int64_t(double(seconds) * double(Corvane::Platform::PerformanceFrequency()));
        timer->Update();
        world->Input(x, y, held);
        if (windows.Update(0.0f))
            Capture([this] { windows.Draw(); });
        world->EndFrame();
    }
    // Only the shown window's update, after the given time; its result.
    bool UpdateOnly(float seconds = kFrame)
    {
        mNow += int64_t(double(seconds) * double(Corvane::Platform::PerformanceFrequency()));
        timer->Update();
        return windows.Update(0.0f);
    }
    void StepFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            Step();
    }
    // Shows the window and lets it slide in.
    void Open(uint8_t id)
    {
        main.ShowWindow(id);
        StepFor(0.5f);
    }
    // The element of the shown window's layout in use.
    Corvane::GuiElement* Element(const std::string& name) const
    {
        auto* dialog = dynamic_cast<GameDialog*>(windows.GetWindow(windows.GetCurrentId()));
        GameWindow* window = dialog ? dialog->GetWindowGui() : nullptr;
        return window ? window->GetByName(name) : nullptr;
    }
    // A press of the shown window's element, taken in this frame.
    void Press(const std::string& name)
    {
        Corvane::GuiElement* element = Element(name);
        ASSERT_NE(element, nullptr) << name;
        world->gui.SetMessages(element);
        Step();
    }
    // An element of no window of the game, activated.
    void PressStray()
    {
        world->gui.SetMessages(&stray);
        Step();
    }
    int Shown() const { return windows.GetCurrentId(); }

    // A key down for a frame, typing the text, then up for a frame.
    void Key(int virtualKey, const char* typed = nullptr)
    {
        Corvane::Platform::InjectKey(virtualKey, true);
        if (typed)
            Corvane::Platform::InjectText(typed);
        Step();
        Corvane::Platform::InjectKey(virtualKey, false);
        Step();
    }
    // Types the letters into the shown name field.
    void Type(const std::string& letters)
    {
        for (char c : letters)
            Key(std::toupper(static_cast<unsigned char>(c)), std::string(1, c).c_str());
    }

    // What the name window does with a new name.
    void AddProfile(const std::u16string& name)
    {
        list->AddItem(name, int32_t(profiles->GetNextProfileId()), false);
        list->SetSelectedIndex(list->GetCount() - 1);
        profiles->CreateProfile();
    }
    static std::string Path(const std::string& name) { return std::string(kFolder) + "/" + name; }
    static bool Exists(const std::string& name) { return std::filesystem::exists(Path(name)); }

    Corvane::SoundManager sound{std::make_unique<Corvane::Platform::NullAudioDevice>(), false};
    Corvane::CursorManager cursor;
    Main main;
    WindowManager& windows = *main.GetWindowManager();
    Game* game = new Game();                 // main's
    ScriptMoview* clips = new ScriptMoview(); // main's
    Corvane::GuiList* list = nullptr;
    std::unique_ptr<ProfileManager> profiles;
    GuiFixture::Probe stray{"STRAY", {}};
};

} // namespace DialogFixture

#pragma once
// The level tests' world: the engine's managers over a recording device and the shipped content, the game's
// screen list with its services, the panel, a farm drawn as text with one object of every kind, and a probe
// entity that reports what is done to it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/InputManager.h"
#include "AsciiLevel.h"
#include "Entity/Entity.h"
#include "File/FileSysManager.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Particle/ParticleManager.h"
#include "Pers/PersManager.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "RecordingScene.h"
#include "Render/SpriteManager.h"
#include "ScreenServices.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"

namespace LevelFixture {

inline const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";
// Levels written by a test are found before the shipped ones.
inline const char* kFolder = "leveldata";

// One object of every kind. Row 8: a bought garden (its right cell at column 3) and a bought mill
// (columns 9..12), each with its worker at work; rows 12..15 a rope column for sale over the storehouse;
// row 16 the storehouse, the shop, the well and the two signposts; row 20 the customers' queue.
//   garden (192, 232)  hit (118, 142)-(266, 277)     mill (768, 232)   hit (576, 82)-(832, 256)
//   rope (64, 328)     hit (64, 328)-(128, 352)      storehouse (64, 424)  hit (64, 284)-(184, 444)
//   shop (320, 424)    hit (307, 244)-(447, 434)     well (576, 424)   hit (556, 344)-(674, 469)
//   signposts at (832, 424) and (896, 424)
inline AsciiLevel Farm()
{
    AsciiLevel level;
    level.Map({
        //         0123456789012345
        /*  7 */ "...w........w...",
        /*  8 */ "..gg.....BBBB...",
        /*  9 */ "................",
        /* 10 */ "................",
        /* 11 */ "................",
        /* 12 */ ".T..............",
        /* 13 */ ".|..............",
        /* 14 */ ".|..............",
        /* 15 */ ".|..............",
        /* 16 */ ".HH==SS==W===<>=",
        /* 17 */ "................",
        /* 18 */ "................",
        /* 19 */ "................",
        /* 20 */ "=1=2=3=4=5======",
    }, 7);
    return level;
}

// An entity kind that does nothing but report: its updates and draws into a journal, its panel fillings
// into a count.
class Probe : public Entity {
public:
    explicit Probe(uint8_t type, std::string name = "", std::vector<std::string>* journal = nullptr)
        : mName(std::move(name)), mJournal(journal)
    {
        SetType(type);
    }
    using Entity::Load;
    bool Update(float) override
    {
        Note("update " + mName);
        return true;
    }
    void Draw() override { Note("draw " + mName + " " + std::to_string(GetDrawPass())); }
    void ChangeGui() override { ++guiChanges; }
    void OnGuiEvent() override { ++guiEvents; }
    void SetHitRect(const Corvane::Rect& rect) { mHitRect = rect; }

    int guiChanges = 0;
    int guiEvents = 0;

private:
    void Note(const std::string& line)
    {
        if (mJournal)
            mJournal->push_back(line);
    }
    std::string mName;
    std::vector<std::string>* mJournal;
};

class World : public ::testing::Test, protected TestSupport::ScreenServices {
protected:
    World()
    {
        files.AddPath(kFolder);
        files.AddPath(kMedia);
        Corvane::Platform::ResetInput();
        gModalWindow = gClickBlockGame = gClickBlockWindow = 0;
        sounds.LoadScript("audiolist1.audio", "audiolist1");
    }
    ~World() override
    {
        level.reset();
        Level::SetProgressObserver(nullptr);
        PersManager::SetCreationHook(nullptr);
        gModalWindow = gClickBlockGame = gClickBlockWindow = 0;
        Corvane::Platform::ResetInput();
    }

    // Writes the level's file under the number and builds the level from it, loaded and initialised; the
    // level in play before goes first.
    Level& Build(const AsciiLevel& ascii, uint16_t number = 5)
    {
        level.reset();
        const std::vector<uint8_t> bytes = ascii.Bytes();
        TestSupport::WriteFile(std::string(kFolder) + "/" + LevelFile::FileName(number), std::string(bytes.begin(), bytes.end()));
        level = std::make_unique<Level>();
        EXPECT_TRUE(level->LoadLevel(number));
        level->InitLevel();
        return *level;
    }
    LevelTaskInfo& Task() { return *level->GetTaskInfo(); }
    // The level's updates for that long, a step at a time.
    void Run(float seconds, float step = 1.0f / 60.0f)
    {
        for (float t = 0.0f; t < seconds; t += step)
            level->Update(step);
    }
    // Whether the sound of that name plays now.
    bool Heard(const char* name)
    {
        Corvane::Sound* sound = sounds.GetByName(name, false);
        return sound && sound->IsPlaying();
    }

    // One frame of input: the pointer at (x, y), the left button down or up.
    void Input(float x, float y, bool down)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        Corvane::Platform::InjectMouseButton(0, down);
        input.Update();
    }
    // A click at (x, y): a frame with the button going down there (the level updated), then one up.
    bool Click(float x, float y, float dt = 0.0f)
    {
        Input(x, y, true);
        const bool result = level->Update(dt);
        Input(x, y, false);
        level->Update(0.0f);
        return result;
    }
    // The pointer resting at (x, y) for one update.
    void Point(float x, float y)
    {
        Input(x, y, false);
        level->Update(0.0f);
    }

    Main main;
    GameParticleManager effects;
    GamePanel panel;
    std::unique_ptr<Level> level;
};

} // namespace LevelFixture

#pragma once
// One level in play: a named container of the parts that make up the field (backdrop, task icons, ground,
// entities, characters, flying amounts, loot bags), built from the level file, loaded on a loading thread
// behind the level loading screen, then updated and drawn by the level screen. It owns the level's record
// (goals, money, time) and its save registry, keeps the clickable objects with the selected one, and ends
// the level one second after every goal is met.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Blank.h"
#include "NamedContainer.h"
#include "Util/Singleton.h"

class ClickableObject;
class EntityManager;
class GameField;
class LevelFile;
class LevelTaskInfo;
class PersManager;
class PlacementPlan;
class SaveLoadManager;
class SaveReader;
class SaveWriter;

class Level : public Blank, public NamedContainer, public Corvane::Singleton<Level> {
public:
    // Where a level's load spent its time, in seconds of the real clock.
    struct LoadTimes {
        double build = 0.0;        // the file read and the parts made, on the calling thread
        double parts = 0.0;        // the parts' own loading, on the loading thread
        double screenFrames = 0.0; // the loading screen's frames, beside the parts
        // Each part's own loading in load order, with the processor time the program spent meanwhile (on a
        // busy machine a steadier measure than the clock).
        struct Part {
            std::string name;
            double seconds = 0.0;
            double processorSeconds = 0.0;
        };
        std::vector<Part> byPart;
    };

    // Seconds between the last goal met and the end of the level.
    static constexpr float kEndDelay = 1.0f;
    static constexpr uint8_t kStatisticsWindow = 2;

    // Makes the save registry, then the level's record (its first saved object).
    Level();
    // The parts, then the record and the registry.
    ~Level() override;

    void Load() override {}
    void Init() override {}
    // Time, pointer and clicks, the end of the level, then the parts; false when the level has ended.
    bool Update(float eltime) override;
    void Draw() override { DrawList(); }

    // Builds the level from "levNN.lev" on this thread, then loads its parts behind the loading screen.
    // False, with nothing built, when the file or the placement of its objects is refused.
    bool LoadLevel(uint16_t level);
    // Builds the level from its file; the parts are made but not loaded. False (logged), with nothing
    // built, when the level cannot be played.
    bool Load(uint16_t level);
    // Loads every part on a loading thread that draws the level loading screen (0, 0.02, after each part
    // its share, 1.0) while this thread keeps the window alive; on this thread when the game is not running.
    void LoadList() override;
    // Initialises the parts, puts the clickables in order (the storehouse last, the others by the top of
    // their hit rectangle, equal tops as they came) and starts the clock at 0.
    void InitLevel();

    // A clickable object of the level; the selection is dropped.
    void AddClickable(ClickableObject* object);
    const std::vector<ClickableObject*>& GetClickables() const { return mClickables; }
    // The object, when it is one of the level's, else none.
    void SetSelected(ClickableObject* object);
    ClickableObject* GetSelected() const { return mSelected; }
    // The selected object fills its panel again (the money changed).
    void RefreshSelected();

    // The level's record tells whether the tutorial's record follows the objects', so that a saved game is
    // read back with its tutorial or without it, as it was saved.
    void SaveState(SaveWriter& writer);
    // False when the saved objects do not match the level's: the level must then be built afresh.
    bool LoadState(SaveReader& reader);
    // What the entities and the characters draw above everything else.
    void DrawOverlay();

    LevelTaskInfo* GetTaskInfo() const { return mTaskInfo.get(); }
    SaveLoadManager* GetSaveRegistry() const { return mRegistry.get(); }
    EntityManager* GetEntityManager() const { return mEntities; }
    PersManager* GetPersManager() const { return mCharacters; }
    GameField* GetGameField() const { return mField; }
    float GetEndTimer() const { return mEndTimer; }
    const LoadTimes& GetLoadTimes() const { return mLoadTimes; }

    // Told every progress value of a level load (on the loading thread, after its frames); tests watch
    // the loading screen with it.
    static void SetProgressObserver(std::function<void(float)> observer);

private:
    void MakeParts(uint8_t kind, std::unique_ptr<GameField> field);
    void ReadTimesAndGoals(const LevelFile& file);
    void MakeThieves(const LevelFile& file);
    void OfferGoods(const LevelFile& file);
    void MakeCustomers(const LevelFile& file);
    void PlaceObjects(const PlacementPlan& plan);
    void StartTutorial(uint16_t level);
    void RunTutorial(uint16_t level, bool firstTime);
    bool HoldsTutorial() const;
    void LoadParts(bool threaded);
    void ShowProgress(class LevelLoadingScreen& screen, float progress);
    void UpdatePointer();

    std::unique_ptr<SaveLoadManager> mRegistry;
    std::unique_ptr<LevelTaskInfo> mTaskInfo;
    // The named parts the level reaches itself; the container owns them.
    EntityManager* mEntities = nullptr;
    PersManager* mCharacters = nullptr;
    GameField* mField = nullptr;
    std::vector<ClickableObject*> mClickables; // not owned
    ClickableObject* mSelected = nullptr;
    float mEndTimer = 0.0f;
    LoadTimes mLoadTimes;
};

CORVANE_DECLARE_ACCESSOR(Level)

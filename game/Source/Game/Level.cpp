#include "Game/Level.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <ctime>
#include <optional>
#include <mutex>
#include <thread>

#include "App/Application.h"
#include "App/InputManager.h"
#include "Entity/BuyersArrow.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityTaskManager.h"
#include "Entity/EntityWaterWell.h"
#include "Game/Education.h"
#include "Game/EducationManager.h"
#include "Game/GameField.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/LevelBackdrop.h"
#include "Game/LevelFile.h"
#include "Game/LevelTaskInfo.h"
#include "Game/PlacementPlan.h"
#include "Game/SaveLoadManager.h"
#include "GameGlobals.h"
#include "GUI/LevelLoadingScreen.h"
#include "GUI/PumpMessages.h"
#include "GUI/MoneyAnimation.h"
#include "GUI/StoreHouseGUI.h"
#include "Log/LogManager.h"
#include "Platform/Thread.h"
#include "Main.h"
#include "Entity/Entity.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "Render/RenderSystem.h"
#include "Util/Random.h"
#include "Render/TextureManager.h"
#include "Sound/SoundManager.h"
#include "WindowManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(Level, "Game.exe")

namespace {

constexpr uint8_t kStorehouse = 10;
// A character's figure over his feet, for the clicks that must hit him and not what he stands on.
constexpr float kFigureHalfWidth = 20.0f;
constexpr float kFigureHeight = 64.0f;
constexpr uint8_t kRope = 1;
constexpr uint8_t kStorehouseWindow = 0;
constexpr float kFirstProgress = 0.02f;
// How often the waiting main thread looks at the window's messages.
constexpr auto kPumpInterval = std::chrono::milliseconds(2);

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Loads and notes how long it took, on the clock and in processor time.
void TimePart(Level::LoadTimes& times, std::string name, const std::function<void()>& load)
{
    const Clock::time_point start = Clock::now();
    const std::clock_t processorStart = std::clock();
    load();
    const double processorSeconds = double(std::clock() - processorStart) / CLOCKS_PER_SEC;
    times.byPart.push_back({std::move(name), SecondsSince(start), processorSeconds});
}

std::function<void(float)>& ProgressObserver()
{
    static std::function<void(float)> observer;
    return observer;
}

// A click on a customer, the thief or a loot bag leaves the panel empty.
bool ShowsNoPage(uint8_t type)
{
    return type == Pers::kCustomer || type == Pers::kThief || type == ThiefBag::kType;
}

// The levels played for the first time with a tutorial.
const char* TutorialOf(uint16_t level)
{
    switch (level) {
    case 1: return "Education1.lua";
    case 2: return "Education2.lua";
    case 3: return "Education3.lua";
    case 4: return "Education4.lua";
    case 8: return "Education8.lua";
    case 21: return "Education21.lua";
    default: return nullptr;
    }
}

// The first state byte of the level's record says whether the tutorial's record ends the level's block.
// A level runs its tutorial when it is the player's next one as it starts, and a win of another level can
// change that before its saved game is continued (a level opened ahead by the developers' F5): the saved
// game is read back as it was saved. A record saved without the byte leaves the tutorial as the start chose.
constexpr uint32_t kTutorialByte = 0;
constexpr uint8_t kSavedWithTutorial = 1;
constexpr uint8_t kSavedWithoutTutorial = 2;

EducationManager* Tutorials()
{
    Main* main = Main::GetSingletonPtr();
    return main ? main->GetEducationManager() : nullptr;
}

// Which clicks an object takes first: a thief before everything (he climbs the rope and crosses the
// objects, and must be caught there), then the other characters, then the field's objects, the storehouse
// last (its front reaches over its neighbours).
int ClickRank(ClickableObject& object)
{
    if (dynamic_cast<PersRunThief*>(&object))
        return 0;
    if (dynamic_cast<Pers*>(&object))
        return 1;
    return object.GetType() == kStorehouse ? 3 : 2;
}

// A worker standing at his own garden or building takes a click over it only on his figure: his box
// reaches over the beds below his feet, which are the garden's.
bool OnWorkersFigure(ClickableObject& object, const Corvane::Vector2& point)
{
    auto* worker = dynamic_cast<Pers*>(&object);
    Entity* own = worker ? worker->GetAttachedObject() : nullptr;
    if (!own || !own->GetHitRect().Contains(point.x, point.y))
        return true;
    const Corvane::Vector2 feet = worker->RootPosition();
    return std::abs(point.x - feet.x) <= kFigureHalfWidth && point.y <= feet.y && point.y >= feet.y - kFigureHeight;
}

GamePanelPers* Portraits()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    return panel ? panel->GetPanelPers() : nullptr;
}

} // namespace

Level::Level()
{
    mRegistry = std::make_unique<SaveLoadManager>();
    mTaskInfo = std::make_unique<LevelTaskInfo>();
    mTaskInfo->SetPanelRefresh([this] { RefreshSelected(); });
}

Level::~Level()
{
    Corvane::LogWrite("Level::~Level()");
    mSelected = nullptr;
    mClickables.clear();
    mEntities = nullptr;
    mCharacters = nullptr;
    mField = nullptr;
    DeleteAll();
    mTaskInfo.reset();
    if (mRegistry)
        mRegistry->Clear();
    mRegistry.reset();
}

void Level::SetProgressObserver(std::function<void(float)> observer)
{
    ProgressObserver() = std::move(observer);
}

// ---- Building the level from its file ----

bool Level::LoadLevel(uint16_t level)
{
    const Clock::time_point start = Clock::now();
    const bool built = Load(level);
    mLoadTimes.build = SecondsSince(start);
    if (!built)
        return false;
    // The level plays from a sequence of its own, started when the load has ended: the loading thread's
    // draws (the loading screen's figures and effects, as many as it draws frames) cannot change what the
    // level draws afterwards. The seed comes from the sequence the game runs on, so it is the calendar
    // time's for a player and the test's for a replay.
    const uint32_t playSeed = Corvane::RandomSeed();
    LoadList();
    Corvane::SeedRandom(playSeed);
    return true;
}

bool Level::Load(uint16_t level)
{
    mTaskInfo->SetLevelNumber(level);
    if (GamePanelPers* portraits = Portraits())
        portraits->ClearQueue();
    LevelFile file;
    if (!file.Load(level)) {
        Corvane::LogWrite("Level %u cannot be played: %s", unsigned(level), file.GetError().c_str());
        return false;
    }
    const LevelFile::Contents& contents = file.GetContents();
    auto field = std::make_unique<GameField>();
    field->SetMode(file.GetBackdropKind());
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i) {
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            field->SetTile(i, j, contents.tiles[LevelFile::Contents::Cell(i, j)]);
            field->SetObjectCode(i, j, contents.objects[LevelFile::Contents::Cell(i, j)]);
        }
    }
    // Everything is checked before anything is made: a level that cannot be played leaves nothing behind.
    PlacementPlan plan(*field);
    if (!plan.IsPlayable()) {
        for (const PlacementPlan::Problem& problem : plan.GetProblems())
            if (problem.refuses)
                Corvane::LogWrite("Level %u cannot be played: %s", unsigned(level), problem.message.c_str());
        return false;
    }
    // What is left the level lives with (a rope column's wrong tile): reported, and loading goes on.
    plan.ReportProblems();

    MakeParts(file.GetBackdropKind(), std::move(field));
    ReadTimesAndGoals(file);
    MakeThieves(file);
    OfferGoods(file);
    file.ReportChecks();
    MakeCustomers(file);
    for (uint32_t layer = 0; layer < GameField::kLayers; ++layer)
        for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
            for (int32_t j = 0; j < FieldGrid::kRows; ++j)
                mField->AddBackField(layer, i, j, contents.layers[layer][LevelFile::Contents::Cell(i, j)]);
    PlaceObjects(plan);
    for (const LevelFile::Decoration& decoration : contents.decorations)
        mField->AddDecoration(decoration);
    StartTutorial(level);
    mCharacters->GetThiefManager()->ClearCellsBelowStarts();
    return true;
}

void Level::MakeParts(uint8_t kind, std::unique_ptr<GameField> field)
{
    mTaskInfo->SetLevelKind(kind);
    Blank* backdrop = LevelBackdrop::Create(kind);
    auto* tasks = new EntityTaskManager();
    mField = field.release();
    mEntities = new EntityManager();
    mCharacters = new PersManager();
    auto* flying = new MoneyAnimation();
    auto* bags = new ThiefBag();
    Add("Background", backdrop, true);
    Add("EntityTaskManager", tasks, false);
    Add("GameField", mField, true);
    Add("EntityManager", mEntities, true);
    Add("PersManager", mCharacters, true);
    Add("MoneyAnimation", flying, true);
    Add("ThiefBagList", bags, true);
    AddClickable(bags);
    // The parts that stand in the draw list more than once draw one layer each time: the ground, then the
    // garden beds, the tiles, the objects, the characters and the task icons between them.
    mDrawList.clear();
    for (Blank* part : {backdrop, static_cast<Blank*>(mField), static_cast<Blank*>(mEntities),
                        static_cast<Blank*>(mField), static_cast<Blank*>(mEntities), static_cast<Blank*>(mCharacters),
                        static_cast<Blank*>(tasks), static_cast<Blank*>(mCharacters), static_cast<Blank*>(mEntities),
                        static_cast<Blank*>(mCharacters), static_cast<Blank*>(flying), static_cast<Blank*>(bags)})
        AddToDrawList(part);
    mField->LoadBackdrop(kind);
    PersManager* characters = mCharacters;
    mField->SetStandQuery(
        [characters](int32_t i, int32_t j, const Pers* self) { return characters->IsCellOccupied(i, j, self); });
}

void Level::ReadTimesAndGoals(const LevelFile& file)
{
    const LevelFile::Contents& contents = file.GetContents();
    mTaskInfo->SetGoldTime(contents.goldMinutes, contents.goldSeconds);
    mTaskInfo->SetSilverTime(contents.silverMinutes, contents.silverSeconds);
    mTaskInfo->SetMoney(contents.money);
    mTaskInfo->ClearGoals();
    for (const LevelFile::Goal& goal : file.GetGoals())
        mTaskInfo->AddGoal(goal.type, goal.amount);
    if (GamePanel* panel = GamePanel::GetSingletonPtr())
        panel->SetGoalCount(mTaskInfo->GetGoalCount());
}

void Level::MakeThieves(const LevelFile& file)
{
    PersThiefManager* thieves = mCharacters->GetThiefManager();
    for (const LevelFile::Thief& start : file.GetThieves()) {
        Pers* thief = mCharacters->CreatePers(PersManager::kThiefCode);
        AddClickable(thief);
        thieves->CreateThiefCell(start.i, start.j, start.first, start.second);
        thief->SetActive(false);
    }
}

void Level::OfferGoods(const LevelFile& file)
{
    Main* main = Main::GetSingletonPtr();
    WindowManager* windows = main ? main->GetWindowManager() : nullptr;
    auto* store = windows ? dynamic_cast<StoreHouseGUI*>(windows->GetWindow(kStorehouseWindow)) : nullptr;
    if (!store)
        return;
    store->ClearLevelGoods();
    for (uint8_t code : file.GetGoods())
        if (code != 0)
            store->AddLevelGoods(code);
}

void Level::MakeCustomers(const LevelFile& file)
{
    GamePanelPers* portraits = Portraits();
    for (uint8_t kind : file.GetCustomerKinds()) {
        AddClickable(mCharacters->CreatePers(kind));
        if (portraits)
            portraits->AddCustomer(kind);
        mTaskInfo->AddCustomerKind(kind);
    }
}

void Level::PlaceObjects(const PlacementPlan& plan)
{
    auto* rope = new EntityRope();
    for (const Corvane::IJ& top : plan.GetRopeTables())
        rope->AddSegment(GameField::CellPosition(top.i, top.j));
    PersThiefManager* thieves = mCharacters->GetThiefManager();
    for (const PlacementPlan::Placement& place : plan.GetPlacements()) {
        Entity* entity = nullptr;
        bool robbed = true;
        switch (place.kind) {
        case PlacementPlan::Kind::Storehouse: entity = new EntityStorehouse(); break;
        case PlacementPlan::Kind::Well: entity = new EntityWaterWell(); break;
        case PlacementPlan::Kind::Shop: entity = new EntityShop(); break;
        case PlacementPlan::Kind::Garden: {
            auto* garden = new EntityGarden();
            garden->SetForSale(place.forSale);
            entity = garden;
            break;
        }
        case PlacementPlan::Kind::Building: {
            auto* building = new EntityBuilding(place.type);
            building->SetForSale(place.forSale);
            entity = building;
            robbed = false;
            break;
        }
        case PlacementPlan::Kind::Signpost:
            entity = new BuyersArrow(place.type);
            robbed = false;
            break;
        }
        entity->SetIJ(place.cell.i, place.cell.j);
        entity->SetCurrentUpgrade(place.level);
        if (place.serviceSide != PlacementPlan::kSideUnset)
            entity->SetServiceSide(uint8_t(place.serviceSide));
        mEntities->AddEntity(place.type, entity);
        if (place.kind != PlacementPlan::Kind::Signpost)
            AddClickable(entity);
        if (place.hasWorker) {
            const uint8_t code = place.kind == PlacementPlan::Kind::Garden ? PersManager::kGardenerCode : place.type;
            Pers* worker = mCharacters->CreatePers(code);
            worker->SetAttachedObject(entity);
            entity->SetPers(worker);
            AddClickable(worker);
            worker->SetActive(place.workerActive);
        }
        if (robbed)
            thieves->AddShelf(entity);
    }
    plan.ClearMarkers(*mField);
    for (const PlacementPlan::QueuePlace& place : plan.GetQueuePlaces())
        mCharacters->AddBuyersQueCell(place.cell.i, place.cell.j);
    AddClickable(rope);
    mEntities->AddEntity(kRope, rope);
}

void Level::StartTutorial(uint16_t level)
{
    const GameInfo* info = GameInfo::GetSingletonPtr();
    RunTutorial(level, info && uint32_t(info->GetFirstFieldU16()) + 1 == level);
}

void Level::RunTutorial(uint16_t level, bool firstTime)
{
    EducationManager* tutorial = Tutorials();
    if (!tutorial)
        return;
    const char* script = TutorialOf(level);
    // A level without a tutorial of its own ends the one still running from another level.
    if (firstTime && script)
        tutorial->Start(script, 0, true);
    else
        tutorial->Destroy();
}

bool Level::HoldsTutorial() const
{
    const EducationManager* tutorial = Tutorials();
    const Education* running = tutorial ? tutorial->GetEducation() : nullptr;
    return running && mRegistry && mRegistry->Holds(running);
}

// ---- Loading the parts ----

void Level::LoadList()
{
    Corvane::RenderSystem* render = Corvane::RenderSystem::GetSingletonPtr();
    if (!render || !Corvane::Application::GetCurrent() || gLevelLoadThread.joinable()) {
        LoadParts(false);
        return;
    }
    // Set before the thread starts, so that a load that ends at once cannot leave the wait waiting.
    gLoading = 1;
    // The device goes to the loading thread, which draws the loading screen, and comes back after.
    render->ReleaseCurrent();
    gLevelLoadThread = Corvane::Platform::StartThread(&Level::LoadParts, this, true);
    while (gLoading) {
        PumpMessages();
        std::this_thread::sleep_for(kPumpInterval);
    }
    gLevelLoadThread.join();
    render->MakeCurrent();
}

void Level::LoadParts(bool threaded)
{
    Corvane::RenderSystem* render = Corvane::RenderSystem::GetSingletonPtr();
    if (threaded && render)
        render->MakeCurrent();
    const Clock::time_point start = Clock::now();
    mLoadTimes.screenFrames = 0.0;
    mLoadTimes.byPart.clear();
    if (Count() > 0) {
        std::lock_guard<std::mutex> loading(gLoadingLock);
        std::optional<LevelLoadingScreen> screen;
        TimePart(mLoadTimes, "(loading screen set-up)", [&screen] { screen.emplace(); });
        ShowProgress(*screen, 0.0f);
        ShowProgress(*screen, kFirstProgress);
        // The parts' large pictures are decoded together first, so that each part's load only uploads them.
        Corvane::TextureManager* textures = Corvane::TextureManager::GetSingletonPtr();
        if (textures)
            TimePart(mLoadTimes, "(pictures decoded ahead)", [this, textures] {
                std::vector<std::string> images;
                for (const Blank* part : mChildren)
                    part->ListImages(images);
                textures->Prefetch(images);
            });
        // After the k-th of the n parts the bar stands at k / n: the last part fills it.
        size_t loaded = 0;
        for (Blank* part : mChildren) {
            const auto named = std::find_if(mByName.begin(), mByName.end(), [part](const auto& entry) { return entry.second == part; });
            TimePart(mLoadTimes, named == mByName.end() ? std::string() : named->first, [part] { part->Load(); });
            ShowProgress(*screen, float(++loaded) / float(Count()));
        }
        ShowProgress(*screen, 1.0f);
        if (textures)
            textures->DropPrefetched();
        TimePart(mLoadTimes, "(loading screen release)", [&screen] { screen->Release(); });
    }
    mLoadTimes.parts = SecondsSince(start) - mLoadTimes.screenFrames;
    if (threaded && render)
        render->ReleaseCurrent();
    gLoading = 0;
}

void Level::ShowProgress(LevelLoadingScreen& screen, float progress)
{
    const Clock::time_point start = Clock::now();
    screen.SetProgress(progress);
    mLoadTimes.screenFrames += SecondsSince(start);
    if (ProgressObserver())
        ProgressObserver()(std::clamp(progress, 0.0f, 1.0f));
}

void Level::InitLevel()
{
    // The parts first: the objects' hit rectangles, by which they are ordered, are placed there.
    InitList();
    std::stable_sort(mClickables.begin(), mClickables.end(), [](ClickableObject* a, ClickableObject* b) {
        const int aRank = ClickRank(*a), bRank = ClickRank(*b);
        if (aRank != bRank)
            return aRank < bRank;
        return a->GetHitRect().top < b->GetHitRect().top;
    });
    mTaskInfo->SetTime(0.0f);
}

// ---- Play ----

void Level::AddClickable(ClickableObject* object)
{
    mClickables.push_back(object);
    mSelected = nullptr;
}

void Level::SetSelected(ClickableObject* object)
{
    mSelected = std::find(mClickables.begin(), mClickables.end(), object) != mClickables.end() ? object : nullptr;
}

void Level::RefreshSelected()
{
    if (mSelected)
        mSelected->ChangeGui();
}

bool Level::Update(float eltime)
{
    if (!gModalWindow) {
        mTaskInfo->AddTime(eltime);
    } else {
        for (ClickableObject* object : mClickables) {
            object->ResetHover();
            object->ResetClick();
        }
    }
    if (!gModalWindow && !gClickBlockGame && !gClickBlockWindow) {
        if (mSelected && !mSelected->GetActive()) {
            mSelected->ResetClick();
            mSelected = nullptr;
        }
        UpdatePointer();
        if (mTaskInfo->IsAllDone()) {
            mEndTimer += eltime;
            if (mEndTimer > kEndDelay) {
                if (Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr())
                    sounds->StopGroup(Corvane::SoundManager::kGroupMusic);
                if (Main* main = Main::GetSingletonPtr())
                    main->ShowWindow(kStatisticsWindow);
                return false;
            }
        }
    }
    if (mSelected)
        mSelected->OnGuiEvent();
    return UpdateList(eltime);
}

void Level::UpdatePointer()
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!input)
        return;
    const Corvane::Vector2 mouse = input->GetMousePos();
    for (ClickableObject* object : mClickables)
        object->ResetHover();
    for (ClickableObject* object : mClickables) {
        if (!object->GetActive() || !object->HitTest(mouse))
            continue;
        if (!OnWorkersFigure(*object, mouse)) {
            object->ResetHover();
            continue;
        }
        break;
    }
    if (!input->IsMouseClicked())
        return;
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (panel && panel->IsPointOver(mouse))
        return;
    if (panel)
        panel->Wake();
    for (ClickableObject* object : mClickables)
        object->ResetClick();
    for (ClickableObject* object : mClickables) {
        if (!object->GetActive() || !object->OnClick())
            continue;
        mSelected = object;
        if (panel && ShowsNoPage(object->GetType()))
            panel->SetCurrent(GamePanel::kPageEmpty);
        return;
    }
    mSelected = nullptr;
    if (panel)
        panel->SetCurrent(GamePanel::kPageEmpty);
}

void Level::SaveState(SaveWriter& writer)
{
    mTaskInfo->SetStateByte(kTutorialByte, HoldsTutorial() ? kSavedWithTutorial : kSavedWithoutTutorial);
    if (mRegistry)
        mRegistry->SaveAll(writer);
}

bool Level::LoadState(SaveReader& reader)
{
    if (!mRegistry)
        return false;
    // The level's record is the block's first: it was registered as the level was made.
    const uint8_t saved = LevelTaskInfo::PeekStateByte(reader, kTutorialByte);
    const bool withTutorial = saved == kSavedWithTutorial;
    if ((withTutorial || saved == kSavedWithoutTutorial) && withTutorial != HoldsTutorial())
        RunTutorial(mTaskInfo->GetLevelNumber(), withTutorial);
    if (!mRegistry->LoadAll(reader))
        return false;
    if (mCharacters) {
        mCharacters->RejoinQueue();
        mCharacters->PlaceRestingHelpers();
    }
    return true;
}

void Level::DrawOverlay()
{
    if (mEntities)
        mEntities->DrawExtra();
    if (mCharacters)
        mCharacters->DrawExtra();
}

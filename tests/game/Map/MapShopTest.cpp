// The map's upgrade shop on the shipped content: which slots it offers, what a purchase charges and shows, the
// refusals, the last purchase, the tutorial and the hints it names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MapShopGui.h"
#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Main.h"
#include "Map.h"
#include "ScreenServices.h"
#include "Util/HintManager.h"
#include "Particle/ParticleManager.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "Profile.h"
#include "RecordingScene.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "WindowManager.h"

namespace {

// Media directory under the run directory; the fixture adds it to the file system before the map
// loads.
const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";
// Slot indices, as passed to GetItem, GetPrice, Purchase and ButtonText; they differ from
// cost-table ids, which the tests read through Record (30 after a juicer purchase, 1 for the rope,
// 5 for the garden).
constexpr uint16_t kJuicer = 7, kMill = 9, kGarden = 18, kRope = 20;

// Window with empty Load, Init and Draw whose Update returns true every frame, so window 7 can be
// made current without the real pop-up running.
class StillWindow : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
};

class MapShopTest : public ::testing::Test, protected TestSupport::ScreenServices {
protected:
    // The paths are added before map->Load so the shipped content can be found; money and reached
    // level go to zero because GameInfo is a singleton shared by every test.
    MapShopTest()
    {
        files.AddPath(kMedia);
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
        Corvane::Platform::ResetInput();
        map = new Map();
        main.Add("Map", map, true);
        map->Load();
        main.GetAchievementSystem()->LoadData();
        // Taken after Load; the map owns the shop.
        shop = map->GetShop();
        Info().SetMoney(0);
        Info().SetReachedLevel(0);
    }
    // Closes any window and clears injected input so neither carries into the next test.
    ~MapShopTest() override
    {
        main.ShowWindow(WindowManager::kNoWindow);
        Corvane::Platform::ResetInput();
    }

    GameInfo& Info() { return *GameInfo::GetSingletonPtr(); }
    CostRecord& Record(uint8_t id) { return *TableCost::GetSingletonPtr()->LogItem(id); }
    // Reads the normal-look label of the slot's element, found by index; when that element is not
    // a GuiButton it returns "?", so the comparison fails instead of dereferencing null.
    std::u16string ButtonText(uint16_t slot)
    {
        auto* button = dynamic_cast<Corvane::GuiButton*>(shop->GetGui()->GetByIndex(slot));
        return button ? button->GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText() : u"?";
    }

    ProfileManager profiles{"profiles"};
    Main main;
    Map* map = nullptr;        // main's
    MapShopGui* shop = nullptr; // the map's
};

// Each slot must find its object in the cost table, offer as many points as that record has steps,
// and map back to the same slot through GetSlotOfObject.
TEST_F(MapShopTest, TheShippedSlotsMatchTheCostTable)
{
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetSlotCount(), MapShopGui::kSlots);
    for (uint16_t i = 0; i < MapShopGui::kSlots; ++i) {
        CostRecord record;
        ASSERT_TRUE(TableCost::GetSingletonPtr()->Find(MapShopGui::GetObjectId(i), &record)) << i;
        EXPECT_EQ(shop->GetItem(i).mMaxPoints, record.GetStepCount()) << i;
        EXPECT_EQ(MapShopGui::GetSlotOfObject(MapShopGui::GetObjectId(i)), i) << i;
    }
    EXPECT_EQ(MapShopGui::GetObjectName(131), "ShopBox");
    EXPECT_EQ(MapShopGui::GetObjectId(22), 0);
    EXPECT_EQ(asserts.Count(), 0u);
}

// With reached level 0, Init marks the mill and the juicer unavailable; the visibility checks come
// after a Draw run inside scene.Capture. Captions are numbered slot plus one, so slot 9 has
// CAPTION_10 and slot 18 has CAPTION_19.
TEST_F(MapShopTest, ASlotBeforeItsLevelIsUnavailableAndDrawsNothing)
{
    shop->Init();
    EXPECT_EQ(shop->GetItem(kMill).mState, MapShopItem::kUnavailable);
    EXPECT_EQ(shop->GetItem(kJuicer).mState, MapShopItem::kUnavailable);
    shop->SetEnabled(true);
    scene.Capture([&] { shop->Draw(); });
    EXPECT_FALSE(shop->GetGui()->GetByIndex(kMill)->IsVisible());
    EXPECT_TRUE(shop->GetGui()->GetByIndex(kMill)->IsDisabled());
    EXPECT_FALSE(shop->GetGui()->GetByName("CAPTION_10")->IsVisible());
    // An owned garden shows its bed bought; the price carries from the slot before when a slot has none.
    EXPECT_EQ(shop->GetItem(kGarden).mPoints, 1);
    EXPECT_TRUE(shop->GetGui()->GetByName("CAPTION_19")->IsVisible());
}

// Worked money: 150 − 100 = 50, which is below the garden's next step of 125 and the juicer's next
// step, so both turn unaffordable in the same purchase.
TEST_F(MapShopTest, APurchaseChargesItsStepAndOthersTurnTooDearAtOnce)
{
    Info().SetReachedLevel(3);
    Info().SetMoney(150);
    shop->Init();
    EXPECT_EQ(shop->GetItem(kJuicer).mState, MapShopItem::kAvailable);
    EXPECT_EQ(shop->GetPrice(kJuicer), 100u);
    EXPECT_EQ(ButtonText(kJuicer), u"100");
    EXPECT_EQ(shop->GetItem(kGarden).mState, MapShopItem::kPartlyBought) << "its next step costs 125";

    ASSERT_TRUE(shop->Purchase(kJuicer));
    EXPECT_EQ(Info().GetMoney(), 50);
    EXPECT_EQ(shop->GetItem(kJuicer).mPoints, 1);
    EXPECT_EQ(Record(30).GetLevel(), 0) << "the first purchase buys the object, not a level";
    EXPECT_EQ(Record(30).GetFlag(), 1);
    EXPECT_EQ(shop->GetItem(kGarden).mState, MapShopItem::kUnaffordable);
    EXPECT_EQ(shop->GetItem(kJuicer).mState, MapShopItem::kUnaffordable);

    // A button pressed while its price was above the money buys nothing.
    EXPECT_FALSE(shop->Purchase(kJuicer));
    EXPECT_EQ(Info().GetMoney(), 50);
    EXPECT_EQ(Record(30).GetLevel(), 0);

    // From 1000 the second step costs 180, leaving 820; the third costs 450, leaving 370, after
    // which the slot is complete and the refused fourth purchase leaves 370.
    Info().SetMoney(1000);
    ASSERT_TRUE(shop->Purchase(kJuicer));
    EXPECT_EQ(Record(30).GetLevel(), 1);
    EXPECT_EQ(Info().GetMoney(), 820);
    ASSERT_TRUE(shop->Purchase(kJuicer));
    EXPECT_EQ(shop->GetItem(kJuicer).mState, MapShopItem::kComplete);
    // Complete: there is no further step to buy.
    EXPECT_FALSE(shop->Purchase(kJuicer));
    EXPECT_EQ(Info().GetMoney(), 370);
}

TEST_F(MapShopTest, TheLastPurchaseWinsTheAchievementAndHoldsUnderThePopUp)
{
    // Window 7 is replaced so showing it makes the pop-up current without loading it.
    main.GetWindowManager()->SetWindow(7, new StillWindow());
    // Every record is flagged and at its maximum level except id 1, which is one level short, so
    // buying the rope is the last step left.
    TableCost::GetSingletonPtr()->ForEach([](uint8_t id, CostRecord& record) {
        record.SetFlag(1);
        record.SetLevel(id == 1 ? uint16_t(record.GetMaxLevel() - 1) : record.GetMaxLevel());
    });
    Info().SetReachedLevel(60);
    Info().SetMoney(100000);
    shop->Init();
    shop->SetEnabled(true);
    ASSERT_TRUE(shop->Purchase(kRope));
    EXPECT_TRUE(shop->IsAllBought());
    const AchievementRecord* first = main.GetAchievementSystem()->GetAchievement(0);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->GetProgress(), 1u);
    EXPECT_TRUE(shop->GetGui()->IsDisabled());
    // IsAllBought stays set while window 7 is current and clears on the first Update with no
    // window shown, which also enables the shop's gui again.
    main.ShowWindow(7);
    shop->Update(0.016f);
    EXPECT_TRUE(shop->IsAllBought()) << "held while the reward pop-up is current";
    main.ShowWindow(WindowManager::kNoWindow);
    shop->Update(0.016f);
    EXPECT_FALSE(shop->IsAllBought());
    EXPECT_FALSE(shop->GetGui()->IsDisabled());
}

// The shop sets the tutorial script when enabled and clears it when disabled, but only while
// record 1 is unflagged.
TEST_F(MapShopTest, TheRopeTutorialHintsAndCaption)
{
    EducationManager& education = *main.GetEducationManager();
    Info().SetReachedLevel(2);
    shop->Init();
    shop->SetEnabled(true);
    EXPECT_EQ(education.GetScript(), "Educationshop.lua");
    shop->SetEnabled(false);
    EXPECT_EQ(education.GetScript(), "");
    Record(1).SetFlag(1);
    shop->SetEnabled(true);
    EXPECT_EQ(education.GetScript(), "") << "with a rope the shop has nothing to teach";

    Record(1).SetFlag(1);
    Record(1).SetLevel(1);
    // RefreshSlots recomputes hint names from the records: record 1 at level 1 gives
    // RopeUpgradeHint2, and an unflagged record 5 gives GardenHint0.
    shop->RefreshSlots();
    EXPECT_EQ(shop->GetHintName(kRope), "RopeUpgradeHint2");
    Record(5).SetFlag(0);
    shop->RefreshSlots();
    EXPECT_EQ(shop->GetHintName(kGarden), "GardenHint0");
    // Loading the hints afterwards checks that both names exist among the shipped hints.
    main.GetHintManager()->Load();
    EXPECT_NE(main.GetHintManager()->GetByName("RopeUpgradeHint2"), nullptr);
    EXPECT_NE(main.GetHintManager()->GetByName("GardenHint0"), nullptr);

    // The rope's caption follows its level.
    shop->Update(0.016f);
    auto* caption = dynamic_cast<Corvane::GuiText*>(shop->GetGui()->GetByName("CAPTION_21"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), u"Rope ladder");
    Record(1).SetLevel(3);
    shop->Update(0.016f);
    EXPECT_EQ(caption->GetText(), u"Teleport");
    Record(1).SetFlag(0);
    shop->Update(0.016f);
    EXPECT_EQ(caption->GetText(), u"Rope");
}

} // namespace

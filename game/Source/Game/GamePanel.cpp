/*
 * Runs the level panel. Load creates the top-bar container and the twelve page containers from the
 * layout file, all disabled, and loads the sprites and font. SetCurrent and ShowPage keep at most
 * one page enabled, and none while mAsleep is set; Hide(false) sets that flag, and Hide(true) or
 * Wake clears it. Update refreshes the top texts, the portraits and the tabs' hover and clicks,
 * and opens the game menu when its button is pressed. Draw paints the containers, then the goals,
 * portraits, tab highlight and upgrade dots. Draw does nothing until UpdateTopTexts has run once.
 */
#include "Game/GamePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "App/InputManager.h"
#include "Entity/PanelPage.h"
#include "Game/ClickableObject.h"
#include "Game/GamePanelPers.h"
#include "Game/GameParticleManager.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "GUI/AchievementSystem.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Main.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(GamePanel, "Game.exe")

namespace {

// The order must match the Page enum, because Load pushes the containers in this order and
// mPages[i] is then page i.
const char* const kPageNames[GamePanel::kPageCount] = {
    "PanelEmpty", "PanelGarden", "PanelWaterwell", "PanelBuilding", "PanelStorehouse", "PanelShop",
    "PanelShopStore", "PanelRope", "PanelGardener", "PanelWorker", "PanelBuyTableBuilding", "PanelBuyTableRope"};

// Progress is added on every frame whose clock shows at least 30 minutes and a nonzero second.
constexpr uint8_t kAchievementLongLevel = 14;
constexpr uint32_t kLongLevelMinutes = 30;

// The goal row.
constexpr float kGoalsX = 10.0f;
constexpr float kGoalsCelebrationY = 23.0f;
constexpr float kGoalStep = 87.0f;
// When the first goal is money, the other goals move right by this amount to make room for it.
constexpr float kMoneyGoalWidening = 80.0f;
constexpr float kGoalTextScale = 0.7f;
constexpr float kGoalTextRow = 24.0f;
const Corvane::Colour kTargetColour(0.42f, 0.14f, 0.01f, 1.0f);
const Corvane::Colour kDeliveredColour(0.76f, 0.27f, 0.0f, 1.0f);
const Corvane::Colour kGoldColour(0.68f, 0.23f, 0.0f, 1.0f);
const Corvane::Colour kSilverColour(0.23f, 0.23f, 0.23f, 1.0f);

// The tabs of a two-tab page, above the bar.
const Corvane::Rect kTabs[2] = {Corvane::Rect(0, 635, 188, 675), Corvane::Rect(188, 635, 360, 675)};
// Top-left corners where the highlight is drawn over tab 0 or tab 1.
const Corvane::Vector2 kTabHighlight[2] = {Corvane::Vector2(-3, 635), Corvane::Vector2(170, 635)};

const Corvane::Vector2 kIconPos(42, 684);
constexpr float kDotsX = 167.0f;
constexpr float kDotsY = 685.0f;
constexpr float kDotStep = 15.0f;

// Matches first, first + 4, …, first + 40, eleven values in all; from 26 that means 30 matches and
// 28 does not.
bool IsEveryFourthFrom(uint16_t type, uint16_t first)
{
    return type >= first && type <= first + 40 && (type - first) % 4 == 0;
}

// Each byte becomes one char16_t, which is enough for the digits and colon passed in.
std::u16string Widen(const char* text)
{
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string TwoDigits(uint32_t minutes, uint32_t seconds)
{
    char text[32];
    // %02u pads to at least two digits but never cuts: 61 minutes gives "61:30" and 100 minutes
    // gives "100:05".
    std::snprintf(text, sizeof(text), "%02u:%02u", minutes, seconds);
    return Widen(text);
}

template <typename T>
T* Element(Corvane::GuiContainer* container, const char* name)
{
    // The cast gives null when the named element is of another type, and every caller checks for
    // that.
    return container ? dynamic_cast<T*>(container->GetByName(name)) : nullptr;
}

Corvane::AnimatedSprite* LoadSprite(const char* file, const char* table)
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    return sprites ? sprites->LoadAnimatedSprite(file, table) : nullptr;
}

} // namespace

GamePanel::GamePanel() : mPers(std::make_unique<GamePanelPers>())
{
    mPages.SetName("GamePanel pages");
    mTop.SetName("GamePanel top");
}

GamePanel::~GamePanel() = default;

void GamePanel::Load()
{
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    if (gui) {
        Corvane::GuiContainer* top = gui->CreateContainer(kLayout, "TopInfo");
        top->SetDisabled(true);
        mTop.push_back(top);
        // Saved for IsPointOver, which tests clicks against the top bar's area.
        mTopArea = top->GetArea();
        if (auto* money = Element<Corvane::GuiText>(top, "Money_Text"))
            mMoneyArea = money->GetRelativeTextArea();
        // Off until the game screen shows one: the GUI manager must not take clicks for them on other screens.
        for (const char* name : kPageNames) {
            Corvane::GuiContainer* page = gui->CreateContainer(kLayout, name);
            page->SetDisabled(true);
            mPages.push_back(page);
        }
    }
    // A sprite that fails to load stays null, and each draw below checks for it.
    mIcons = LoadSprite("MapShop.lua", "icons");
    mDots = LoadSprite(kLayout, "UpgradeDots");
    mTaskTable = LoadSprite(kLayout, "TaskTable");
    mGoalIcons = LoadSprite(kLayout, "TaskTableObjList");
    mMedal = LoadSprite(kLayout, "Medal");
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        mTabHighlight = sprites->LoadSprite(kLayout, "SprSelectedTab");
    mTopTaskPanel = LoadSprite(kLayout, "TopTaskPanel");
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    mPers->LoadSprite();
    mClosingRod = LoadSprite(kLayout, "ClosingRod");
    mCheck = LoadSprite(kLayout, "CheckSprite");
    // Disables every page and the top bar until the game screen turns the panel on.
    SetEnabled(false);
}

void GamePanel::Init()
{
    mPers->Init();
    // kNoPage disables every page, and a cleared mTextsReady keeps Draw idle until the first
    // Update fills the texts.
    ShowPage(kNoPage);
    mTextsReady = 0;
}

void GamePanel::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (enabled) {
        // This already clears the target through SetTarget. An icon of -1 means Draw shows no
        // object icon.
        SetCurrent(kPageEmpty);
        SetTarget(nullptr, 0, 0, -1);
        return;
    }
    // Off with its screen: no page and no top bar takes clicks meant for another screen.
    ShowPage(kNoPage);
    if (Corvane::GuiContainer* top = GetTopInfo())
        top->SetDisabled(true);
}

Corvane::GuiContainer* GamePanel::GetPanel(uint16_t index) const
{
    // kNoPage (200), or any call before Load, gives null.
    return index < mPages.size() ? mPages[index] : nullptr;
}

void GamePanel::SetCurrent(uint16_t index)
{
    if (index >= kPageCount) {
        CORVANE_CHECK_TAG("Game.exe", false, "GamePanel::SetCurrent");
        return;
    }
    // Without a target, UpdateTabs returns early, and Draw skips the dots on page 0.
    if (index == kPageEmpty)
        SetTarget(nullptr, 0, 0, -1);
    mCurrent = index;
    ShowPage(index);
}

uint16_t GamePanel::PageOfType(uint16_t type)
{
    // The first match wins. The two stepped ranges never overlap: 30 (26 + 4) gives the building
    // page and 29 (25 + 4) gives the buy table. No type leads to page 6, 8 or 9.
    if (type == 5 || type == 132)
        return kPageGarden;
    if (type == 14)
        return kPageWaterwell;
    if (IsEveryFourthFrom(type, 26))
        return kPageBuilding;
    if (type == 10)
        return kPageStorehouse;
    if (type == 17)
        return kPageShop;
    if (type == 1)
        return kPageRope;
    if (IsEveryFourthFrom(type, 25))
        return kPageBuyTableBuilding;
    if (type == 129)
        return kPageBuyTableRope;
    return kPageEmpty;
}

bool GamePanel::HasTwoTabs(uint16_t page)
{
    return page == kPageGarden || page == kPageBuilding || page == kPageGardener || page == kPageWorker;
}

void GamePanel::SetCurrentByType(uint16_t type)
{
    SetCurrent(PageOfType(type));
}

void GamePanel::ShowPage(uint16_t index)
{
    for (uint16_t page = 0; page < mPages.size(); ++page) {
        Corvane::GuiContainer* container = mPages[page];
        // A page is enabled only if it is the one asked for and the panel is awake, so kNoPage
        // disables them all.
        const bool disabled = page != index || mAsleep;
        if (container && container->IsDisabled() != disabled)
            container->SetDisabled(disabled);
    }
    // The layout is refreshed once per change of page, not every call. The size check skips
    // kNoPage.
    if (index != mShownPage && index < mPages.size())
        if (Corvane::GuiContainer* container = mPages[index])
            container->Update();
    mShownPage = index;
}

void GamePanel::SetTarget(ClickableObject* target, int32_t dotCount, int32_t dotLevel, int32_t icon)
{
    mTarget = target;
    mDotCount = dotCount;
    mDotLevel = dotLevel;
    mIcon = icon;
}

void GamePanel::Hide(bool active)
{
    Corvane::GuiContainer* page = GetCurrentPanel();
    Corvane::GuiContainer* top = GetTopInfo();
    if (!active) {
        // The flag stays set so that ShowPage keeps any page chosen meanwhile disabled.
        mAsleep = true;
        if (page)
            page->SetDisabled(true);
        if (top) {
            top->SetDisabled(false);
            top->Update();
            top->SetDisabled(true);
        }
        return;
    }
    // Only over its own level: a window that closes on another screen (a reward announced on the map after
    // the level was left) must not wake a panel nobody sees.
    const Main* main = Main::GetSingletonPtr();
    // A disabled panel or another screen leaves mAsleep set; a later Hide(true) or Wake clears it.
    if (!IsEnabled() || (main && main->GetCurrent() != kGameScreen))
        return;
    mAsleep = false;
    if (page)
        page->SetDisabled(false);
    if (top)
        top->SetDisabled(false);
}

void GamePanel::HoldUnderWindow(bool held)
{
    // The panel belongs to a level: with none there is nothing to hold or give back.
    GamePanel* panel = GetSingletonPtr();
    // Without a panel or a level, a window opening or closing leaves everything as it is.
    if (panel && Level::GetSingletonPtr())
        panel->Hide(!held);
}

bool GamePanel::IsPointOver(const Corvane::Vector2& point) const
{
    // The top bar's picture ends where the field's first row begins: that row's edge is the field's.
    if (point.x >= mTopArea.left && point.x < mTopArea.right && point.y >= mTopArea.top && point.y < mTopArea.bottom)
        return true;
    // The bottom bar's band, which always blocks the field.
    if (Corvane::Rect(0, 675, 1026, 770).Contains(point.x, point.y))
        return true;
    if (mCurrent == kPageEmpty)
        return false;
    // A two-tab page blocks the strip over both tabs (up to 360); any other page blocks only the
    // first tab (up to 188).
    const float right = HasTwoTabs(mCurrent) ? 360.0f : 188.0f;
    return Corvane::Rect(0, 635, right, 675).Contains(point.x, point.y);
}

// ---- Each frame ----

std::u16string GamePanel::ClockText(uint32_t minutes, uint32_t seconds)
{
    return TwoDigits(minutes, seconds);
}

GamePanel::MedalDeadline GamePanel::DeadlineFor(uint32_t played, const LevelTaskInfo& task)
{
    // Deadlines are in whole seconds. With gold at 2:00 (120), a clock of 120 still shows gold
    // because 120 < 121, and 121 moves on to silver.
    const uint32_t gold = uint32_t(task.GetGoldMinutes()) * 60 + task.GetGoldSeconds();
    const uint32_t silver = uint32_t(task.GetSilverMinutes()) * 60 + task.GetSilverSeconds();
    if (played < gold + 1)
        return {0, TwoDigits(task.GetGoldMinutes(), task.GetGoldSeconds()), kGoldColour};
    if (played < silver + 1)
        return {1, TwoDigits(task.GetSilverMinutes(), task.GetSilverSeconds()), kSilverColour};
    // Past silver, frame 2 is shown with no text.
    return {2, u"", kSilverColour};
}

bool GamePanel::Update(float eltime)
{
    UpdateTopTexts(eltime);
    mPers->Update(eltime);
    UpdateTabs();
    // The worker button's hint is asked for only while the page takes input.
    if (Corvane::GuiContainer* page = GetCurrentPanel(); page && !page->IsDisabled())
        PanelPage::AskWorkerButtonHint(*page);
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // The menu opens only for the element whose name is the menu button.
    if (pressed && pressed->GetName() == kMenuButton) {
        PlayGameSound("click_button");
        if (Main* main = Main::GetSingletonPtr())
            main->ShowWindow(kGameMenuWindow);
    }
    return true;
}

void GamePanel::CelebrateGoals(const LevelTaskInfo& task)
{
    const LevelTaskInfo::Obj* first = task.GetGoal(0);
    const float wide = first && first->type == LevelTaskInfo::kMoneyGoal ? kMoneyGoalWidening : 0.0f;
    GameParticleManager* effects = GameParticleManager::GetSingletonPtr();
    float x = kGoalsX;
    const float y = kGoalsCelebrationY;
    // Both counts bound the loop, so if SetGoalCount was not called, nothing is celebrated.
    for (uint16_t i = 0; i < task.GetGoalCount() && i < mGoalsToCelebrate.size(); ++i, x += kGoalStep) {
        const LevelTaskInfo::Obj* goal = task.GetGoal(i);
        // A goal is celebrated once, when its remaining count reaches 0; clearing its flag below
        // stops the sound and particle from repeating every frame.
        if (goal->remaining != 0 || !mGoalsToCelebrate[i])
            continue;
        const bool money = goal->type == LevelTaskInfo::kMoneyGoal;
        // Same anchors as DrawGoals, but on the celebration row (y 23) instead of y 4.
        const Corvane::Vector2 anchor = money ? Corvane::Vector2(x - 4, y) : Corvane::Vector2(x + wide, y);
        PlayGameSound("complete_one_goods");
        if (effects)
            effects->AddParticleToDQ(PARTICLE_COMPLETE_ONE_GOODS,
                                     Corvane::Vector2(anchor.x + (money ? 100.0f : 55.0f), anchor.y - 5));
        mGoalsToCelebrate[i] = false;
    }
}

void GamePanel::UpdateTopTexts(float eltime)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (task)
        CelebrateGoals(*task);
    Corvane::GuiContainer* top = GetTopInfo();
    if (!top || !task)
        return;
    if (auto* money = Element<Corvane::GuiText>(top, "Money_Text")) {
        // The text area is reset each frame to the one saved at Load, before new text is set.
        money->SetTextArea(mMoneyArea);
        const std::string digits = std::to_string(task->GetMoney());
        money->SetText(std::u16string(digits.begin(), digits.end()));
    }
    // The clock counts whole minutes on past the hour, so that the medal and the thieves' times never
    // start over.
    const float time = task->GetTime();
    // A negative, NaN or infinite time gives 0. The 4e9 cap stays below the uint32 limit. For
    // example, 3725.6 seconds gives 3725, which is 62 minutes and 5 seconds.
    const uint32_t played = time > 0.0f && std::isfinite(time) ? uint32_t(std::min(time, 4.0e9f)) : 0;
    const uint32_t minutes = played / 60, seconds = played % 60;
    if (auto* clock = Element<Corvane::GuiText>(top, "Time_Text"))
        clock->SetText(ClockText(minutes, seconds));
    if (PersManager* characters = PersManager::GetSingletonPtr())
        if (PersThiefManager* thieves = characters->GetThiefManager())
            thieves->Update(uint8_t(std::min<uint32_t>(minutes, 255)), uint8_t(seconds), eltime);
    if (minutes >= kLongLevelMinutes && seconds > 0)
        if (Main* main = Main::GetSingletonPtr())
            if (AchievementSystem* achievements = main->GetAchievementSystem())
                achievements->AddProgress(kAchievementLongLevel, 1);
    if (auto* deadline = Element<Corvane::GuiText>(top, "BonuseTime_Text")) {
        // The same whole seconds drive both the deadline and the clock, so they agree.
        const MedalDeadline next = DeadlineFor(played, *task);
        deadline->SetText(next.text);
        deadline->SetColour(next.colour);
        auto* medal = Element<Corvane::GuiImage>(top, "Medal");
        if (medal && mMedal)
            medal->SetSrcRect(mMedal->GetFrameRect(next.frame));
    }
    // Reached only when both the top bar and the task exist; until then Draw stays idle.
    mTextsReady = 1;
}

void GamePanel::UpdateTabs()
{
    mHoveredTab = -1;
    // Cleared each frame, so the highlight disappears as soon as the mouse leaves both tabs.
    if (!mTarget || !HasTwoTabs(mCurrent))
        return;
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!input)
        return;
    const Corvane::Vector2 mouse = input->GetMousePos();
    for (int32_t tab = 0; tab < 2; ++tab) {
        if (!kTabs[tab].Contains(mouse.x, mouse.y))
            continue;
        mHoveredTab = tab;
        // A click is ignored while game clicks are blocked or a modal window is up, but the hover
        // highlight still shows.
        if (input->IsMouseClicked() && !gClickBlockGame && !gModalWindow) {
            // The tab index, 0 or 1, becomes the target's select state.
            mTarget->SetSelectState(tab);
            mTarget->ChangeGui();
            PlayGameSound("click_button");
        }
        return;
    }
}

// ---- Drawing ----

float GamePanel::DotsTop(int32_t dotCount)
{
    // A column of 3 dots starts 20 lower, a column of 4 starts 7 lower, and any other count starts
    // at kDotsY.
    return kDotsY + (dotCount == 3 ? 20.0f : dotCount == 4 ? 7.0f : 0.0f);
}

void GamePanel::Draw()
{
    if (!mTextsReady)
        return;
    // mCurrent only changes in SetCurrent, which already rejects bad indexes.
    if (mCurrent >= kPageCount) {
        CORVANE_CHECK_TAG("Game.exe", false, " GamePanel::Draw");
        return;
    }
    for (Corvane::GuiContainer* top : mTop)
        if (top)
            top->Draw();
    if (Corvane::GuiContainer* page = GetCurrentPanel())
        page->Draw();
    // The icon index is clamped to fit the sprite's 16-bit frame index.
    if (mIcon > -1 && mIcons)
        mIcons->DrawFrameAt(uint16_t(std::min<int32_t>(mIcon, 0xFFFF)), kIconPos);
    if (const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
        DrawGoals(*task);
    mPers->Draw();
    // mHoveredTab is 0 or 1 here, which indexes kTabHighlight.
    if (mHoveredTab >= 0 && mTabHighlight)
        mTabHighlight->DrawAt(kTabHighlight[mHoveredTab]);
    if (mCurrent != kPageEmpty)
        DrawDots();
}

void GamePanel::DrawGoals(const LevelTaskInfo& task)
{
    const LevelTaskInfo::Obj* first = task.GetGoal(0);
    float wide = 0.0f;
    if (first && first->type == LevelTaskInfo::kMoneyGoal) {
        wide = kMoneyGoalWidening;
        if (mClosingRod)
            mClosingRod->DrawAt(mClosingRod->GetPosition());
    }
    float x = kGoalsX;
    const float y = 0.0f;
    for (uint16_t i = 0; i < task.GetGoalCount(); ++i, x += kGoalStep) {
        const LevelTaskInfo::Obj* goal = task.GetGoal(i);
        const bool money = goal->type == LevelTaskInfo::kMoneyGoal;
        // A goal whose goods code has no frame gets no icon, but its numbers are still drawn.
        const uint32_t frame = GoodsCodeToIndex(goal->type);
        if (frame != kNoGoodsIndex && mGoalIcons)
            mGoalIcons->DrawFrameAt(uint16_t(frame), Corvane::Vector2(x + 9 + (money ? 0.0f : wide), y + 4));
        const Corvane::Vector2 anchor = money ? Corvane::Vector2(x - 4, y + 4) : Corvane::Vector2(x + wide, y + 4);
        // A finished goal shows a check mark instead of its numbers.
        if (goal->remaining == 0) {
            if (mCheck)
                mCheck->DrawAt(Corvane::Vector2(anchor.x + (money ? 85.0f : 40.0f), anchor.y));
            continue;
        }
        if (!mFont)
            continue;
        // The target, right-aligned up to the split, and "/" with what was delivered so far after it.
        const float split = anchor.x + (money ? 100.0f : 52.0f);
        const Corvane::Rect targetBox(anchor.x + (money ? 40.0f : 22.0f), anchor.y, split, anchor.y + kGoalTextRow);
        const Corvane::Rect doneBox(split, anchor.y, anchor.x + (money ? 160.0f : 82.0f), anchor.y + kGoalTextRow);
        const std::string target = std::to_string(goal->target);
        // For a target of 10 with 3 remaining, this draws "10" and then "/7".
        const std::string done = "/" + std::to_string(goal->target - goal->remaining);
        mFont->DrawLine(targetBox, std::u16string(target.begin(), target.end()),
                        Corvane::ALIGN_RIGHT | Corvane::ALIGN_VCENTER, kTargetColour, false, kGoalTextScale);
        mFont->DrawLine(doneBox, std::u16string(done.begin(), done.end()), Corvane::ALIGN_LEFT | Corvane::ALIGN_VCENTER,
                        kDeliveredColour, false, kGoalTextScale);
    }
}

void GamePanel::DrawDots()
{
    if (!mDots || mDotCount <= 0)
        return;
    const float top = DotsTop(mDotCount);
    // With 4 dots at level 1, notBought is 2: dots 0 and 1 use frame 0, and dots 2 and 3 use frame
    // 1.
    const int32_t notBought = mDotCount - mDotLevel - 1;
    for (int32_t dot = 0; dot < mDotCount; ++dot)
        mDots->DrawFrameAt(dot < notBought ? 0 : 1, Corvane::Vector2(kDotsX, top + kDotStep * float(dot)));
}

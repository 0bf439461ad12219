/*
 * Shows the briefing before a level is played. It displays the level number, the gold and silver
 * times, the bonuses from GetLevelStar, the stored best time and its holder, each non-money goal
 * as an icon with its count, the money goal's amount when that goal comes first, and a row of
 * customer icons with hover hints. Load builds the GUI window and sprites once; Init measures the
 * customer icon and makes the sprites transparent. Each Update refills the texts from the
 * LevelTaskInfo singleton and fades the sprites with the window. Once the window is no longer
 * active, Update calls Main::ShowWindow(kNoWindow); pressing OK hides the window.
 */
#include "Game/LevelTaskWindow.h"

#include <cmath>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/GoodsCodes.h"
#include "Game/LevelTables.h"
#include "Game/LevelTaskInfo.h"
#include "Game/WindowTexts.h"
#include "GameSound.h"
#include "GameWindow.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Util/HintManager.h"

namespace {
constexpr uint8_t kNoWindow = 16;
constexpr uint8_t kFirstCustomer = 139;
constexpr float kIconStep = 10.0f;

// Every given sprite turns white with the given alpha. Nulls are skipped, so sprites that failed
// to load need no checks at the call sites.
void SetSpritesAlpha(std::initializer_list<Corvane::AnimatedSprite*> sprites, float alpha)
{
    for (Corvane::AnimatedSprite* sprite : sprites)
        if (sprite)
            sprite->SetColour(Corvane::Colour(1.0f, 1.0f, 1.0f, alpha));
}

// All four edges count as inside.
bool Inside(const Corvane::Vector2& p, float left, float top, float right, float bottom)
{
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}
} // namespace

LevelTaskWindow::LevelTaskWindow() = default;
LevelTaskWindow::~LevelTaskWindow() = default;

void LevelTaskWindow::Load()
{
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    Corvane::FileData layout;
    if (!files || !gui)
        return;
    if (!files->FindFileData(kLayout, layout)) {
        // Every window's layout is one the game cannot go on without: it ends on it with one message.
        Corvane::LogFileFault(kLayout, std::string(kLayout) + " is missing: the level's briefing has nothing to show", true);
        gui->NoteBrokenLayout(kLayout);
        return;
    }
    // The sprites load even if the window is later rejected, but Draw never uses them without
    // mWindow.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mGoods = sprites->LoadAnimatedSprite(kLayout, "TaskItemSprites");
        mCustomers = sprites->LoadAnimatedSprite(GamePanel::kLayout, "PersPanelAnimSprite");
        mPlate = sprites->LoadAnimatedSprite(kLayout, "SaleMounts");
    }
    auto* window = new GameWindow(kLayout, "TaskWindowGui");
    // If the GUI manager refuses the container, it is deleted here and mWindow stays null, which
    // Update treats like a missing layout.
    if (!gui->AddContainer(window)) {
        delete window;
        return;
    }
    mWindow = window;
    // The window stays disabled until SetEnabled(true).
    mWindow->SetDisabled(true);
    mGoalText = std::make_unique<Corvane::Text>(kLayout, "TextList");
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mMoneyFont = fonts->GetFont("font04.fnt");
    mCaption = mWindow->GetByName("TASKLEVEL_LEVEL_CAPTION");
    if (const Corvane::LocaleManager* locale = Corvane::LocaleManager::GetSingletonPtr())
        mLevelWord = locale->getStringByNameAsUtf16("Level");
}

void LevelTaskWindow::Init()
{
    // The icon size comes from the first customer frame, and every customer box and hint area uses
    // it. If the sprite has no frames, the size is left unchanged.
    if (mCustomers && mCustomers->GetFrameCount() > 0) {
        const Corvane::Rect& frame = mCustomers->GetFrameRect(0);
        mIconWidth = uint32_t(frame.right - frame.left);
        mIconHeight = uint32_t(frame.bottom - frame.top);
    }
    if (mWindow)
        mWindow->Update(0.0f);
    // The sprites start fully transparent; Update then ties their alpha to the window's progress.
    SetSpritesAlpha({mPlate, mGoods, mCustomers}, 0.0f);
}

void LevelTaskWindow::SetEnabled(bool on)
{
    Blank::SetEnabled(on);
    if (!mWindow)
        return;
    mWindow->SetDisabled(!on);
    // On enable, the panel's Hide is called with false; the OK press in Update calls it with true.
    if (on) {
        mWindow->Show();
        if (GamePanel* panel = GamePanel::GetSingletonPtr())
            panel->Hide(false);
    }
}

bool LevelTaskWindow::HasMoneyFirst(const LevelTaskInfo& task)
{
    const LevelTaskInfo::Obj* first = task.GetGoal(0);
    // This relies on AddGoal's sort, which puts the money goal, if there is one, at index 0.
    return first && first->type == LevelTaskInfo::kMoneyGoal;
}

Corvane::Vector2 LevelTaskWindow::CustomerBox(const Corvane::Vector2& anchor, uint32_t i, uint32_t count, uint32_t iconWidth)
{
    const float step = float(iconWidth) + kIconStep;
    // The row is spread around anchor.x + 218. With count 3 and iconWidth 40, step is 50 and x0 =
    // anchor.x + 168, so the boxes start at +168, +218 and +268. With count 1, the single box
    // starts at +218. Truncation keeps the boxes on whole pixels.
    const float x0 = std::trunc(anchor.x + 218.0f - (float(count) - 1.0f) / 2.0f * step);
    return Corvane::Vector2(std::trunc(x0 + step * float(i)), std::trunc(anchor.y + 435.0f));
}

float LevelTaskWindow::GoodsTop(const Corvane::Vector2& anchor, bool moneyFirst)
{
    // The goods rows start 10 pixels higher when the money goal comes first.
    return anchor.y + (moneyFirst ? 142.0f : 152.0f);
}

void LevelTaskWindow::FillTexts(const LevelTaskInfo& task)
{
    const uint16_t level = task.GetLevelNumber();
    // The caption is set only if the element is a text element; any other element is left alone.
    if (mCaption)
        if (auto* caption = dynamic_cast<Corvane::GuiText*>(mCaption))
            caption->SetText(mLevelWord + u" " + WindowTexts::Number(level));
    WindowTexts::SetText(mWindow, "TASKLEVEL_GOLD_TIME", WindowTexts::Clock(task.GetGoldMinutes(), task.GetGoldSeconds()));
    WindowTexts::SetText(mWindow, "TASKLEVEL_SILVER_TIME",
                         WindowTexts::Clock(task.GetSilverMinutes(), task.GetSilverSeconds()));
    // A level outside 1..67 leaves the three bonus texts as they were. The gold line shows c and
    // the silver line shows b.
    if (const LevelStar* star = GetLevelStar(level)) {
        WindowTexts::SetText(mWindow, "TASKLEVEL_BONUS_OK", WindowTexts::Number(star->a));
        WindowTexts::SetText(mWindow, "TASKLEVEL_BONUS_GOLD", u"+" + WindowTexts::Number(star->c));
        WindowTexts::SetText(mWindow, "TASKLEVEL_BONUS_SILVER", u"+" + WindowTexts::Number(star->b));
    }
    // Level 0 is skipped because level - 1 would wrap; the best-time index is 0-based.
    if (GameInfo* info = GameInfo::GetSingletonPtr(); info && level > 0) {
        const TimeScoreItem best = info->GetTimeScore(level - 1u);
        WindowTexts::SetText(mWindow, "TASKLEVEL_BEST_TIME", WindowTexts::Clock(best.minutes, best.seconds));
        WindowTexts::SetText(mWindow, "TASKLEVEL_BEST_TIME_USERNAME", best.name);
    }
}

void LevelTaskWindow::ShowCustomerHint(const LevelTaskInfo& task, const Corvane::Vector2& anchor)
{
    Corvane::Vector2 mouse;
    HintManager* hints = HintsAtMouse(&mouse);
    if (!hints)
        return;
    const float ax = anchor.x;
    const float ay = anchor.y;
    // Hints are looked for only inside the customer strip and outside the two rectangles below.
    // All offsets are relative to the window's align point, as in CustomerBox.
    if (!Inside(mouse, ax + 103, ay + 433, ax + 363, ay + 473) || Inside(mouse, ax + 43, ay + 133, ax + 215, ay + 393) ||
        Inside(mouse, ax + 235, ay + 136, ax + 422, ay + 396))
        return;
    const uint16_t count = task.GetCustomerKindCount();
    // The first box containing the mouse wins. The loop returns even when that kind has no hint,
    // so at most one hint shows per frame.
    for (uint16_t i = 0; i < count; ++i) {
        const Corvane::Vector2 box = CustomerBox(anchor, i, count, mIconWidth);
        if (!Inside(mouse, box.x, box.y, box.x + float(mIconWidth), box.y + float(mIconHeight)))
            continue;
        const uint8_t kind = task.GetCustomerKind(i);
        // The hint index is kind - kFirstCustomer, the same frame index Draw uses for the icon.
        // Kinds below kFirstCustomer get neither.
        if (kind >= kFirstCustomer)
            hints->ShowByIndex(uint16_t(kind - kFirstCustomer),
                               Corvane::Vector2(box.x + float(mIconWidth / 2) - 4.0f, box.y + float(mIconHeight / 2)));
        return;
    }
}

bool LevelTaskWindow::Update(float elapsed)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
    if (!mWindow) {
        // Without its layout the briefing closes as soon as it is asked for.
        if (main)
            main->ShowWindow(kNoWindow);
        return true;
    }
    // The texts are refilled every frame, so they follow the current task record.
    if (task)
        FillTexts(*task);
    mWindow->Update(elapsed);
    SetSpritesAlpha({mPlate, mGoods, mCustomers}, mWindow->GetProgress());
    // When the window stops being active, control passes to ShowWindow(kNoWindow) and this frame
    // does nothing more.
    if (!mWindow->IsActive()) {
        if (main)
            main->ShowWindow(kNoWindow);
        return true;
    }
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    const Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // The pressed element must be this window's own OK button: a lookup by name in mWindow must
    // return the same element, so an element with that name elsewhere does not count.
    if (pressed && pressed->GetName() == "TASKLEVEL_OK_BUTTON" && mWindow->GetByName(pressed->GetName()) == pressed) {
        PlayGameSound("click_button");
        mWindow->Hide();
        if (GamePanel* panel = GamePanel::GetSingletonPtr())
            panel->Hide(true);
    }
    if (task)
        ShowCustomerHint(*task, mWindow->GetAlignPoint());
    return true;
}

void LevelTaskWindow::Draw()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!mWindow || !mWindow->IsActive() || !task)
        return;
    mWindow->Draw();
    const Corvane::Vector2 anchor = mWindow->GetAlignPoint();
    const float alpha = mWindow->GetProgress();
    // The plate frame and the money caption both depend on whether the money goal comes first.
    const bool moneyFirst = HasMoneyFirst(*task);
    WindowTexts::SetVisible(mWindow, "TASKLEVEL_GETMONEY_TASK_CAPTION", moneyFirst);
    if (mPlate)
        mPlate->DrawFrame(moneyFirst ? 0 : 1, int(anchor.x + 43), int(anchor.y + 133));
    const float x = anchor.x + 85.0f;
    float y = GoodsTop(anchor, moneyFirst);
    for (uint16_t g = 0; g < task->GetGoalCount(); ++g) {
        const LevelTaskInfo::Obj* goal = task->GetGoal(g);
        // The money goal gets no row; each other goal takes a 39-pixel step down from GoodsTop.
        if (goal->type == LevelTaskInfo::kMoneyGoal)
            continue;
        if (mGoods)
            mGoods->DrawFrame(uint16_t(GoodsCodeToIndex(goal->type)), int(x), int(y));
        if (mGoalText) {
            // Only the alpha of the text colour is replaced, so the counts fade with the window
            // just as the sprites do.
            Corvane::Colour colour = mGoalText->GetColour();
            colour.a = alpha;
            mGoalText->SetColour(colour);
            mGoalText->SetTextArea(Corvane::Rect(x + 45, y + 5, x + 125, y + 60));
            mGoalText->SetText(u"x " + WindowTexts::Number(goal->target));
            mGoalText->Draw();
        }
        y += 39.0f;
    }
    // GetGoal(0) cannot be null here, because moneyFirst has already checked it.
    if (moneyFirst && mMoneyFont)
        mMoneyFont->DrawString(Corvane::Vector2(anchor.x + 125, anchor.y + 367), WindowTexts::Number(task->GetGoal(0)->target),
                               0.9f, Corvane::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    const uint16_t count = task->GetCustomerKindCount();
    for (uint16_t i = 0; i < count && mCustomers; ++i) {
        const Corvane::Vector2 box = CustomerBox(anchor, i, count, mIconWidth);
        const uint8_t kind = task->GetCustomerKind(i);
        // The x position comes from CustomerBox, the same one the hint test uses, so each hint
        // lines up with its icon.
        if (kind >= kFirstCustomer)
            mCustomers->DrawFrame(uint16_t(kind - kFirstCustomer), int(box.x), int(anchor.y + 432));
    }
}

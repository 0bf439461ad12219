/*
 * Runs the achievements window. Load reads shared sprites and fonts, the three bookmarks, and one
 * row per definitions entry whose id the achievement system knows. Each row takes a copy of the
 * shared set and points to its record. List 0 holds every row; lists 1 and 2 are rebuilt from it
 * with the won and the not-won rows whenever a bookmark is chosen. Each list keeps its own slider
 * position. Draw shows the prize sum, the bookmarks and only the rows the slider brings into the
 * view. The OK button can also start the closing clip.
 */
#include "GUI/AchievementSystemGui.h"

#include <algorithm>
#include <cmath>

#include "App/InputManager.h"
#include "Game/GameInfo.h"
#include "Game/LevelTaskInfo.h"
#include "GUI/AchievementSystem.h"
#include "GUI/ScriptMoview.h"
#include "GUI/StringToWString.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Profile.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace {

constexpr const char* kFile = "AchievementGui.lua";
constexpr uint32_t kFinaleClip = 6;
constexpr int32_t kAllClipsSeen = 5;
constexpr uint32_t kLevelsAchievement = 6;
constexpr uint16_t kClipScreen = 3;
// Where the parts stand from the window's align point.
const Corvane::Vector2 kMarkOffset(30.0f, 74.0f);
const Corvane::Vector2 kListOffset(65.0f, 125.0f);
// At most this many rows are drawn from the first visible one; the view clip trims any row that is
// only partly inside.
constexpr size_t kRowsDrawn = 5;
constexpr float kWheelNotch = 1000.0f; // the wheel reports 120 a notch

bool ReadRect(const Corvane::LuaObject& table, Corvane::Rect& rect)
{
    return table.IsTable() && table.GetNumbers4(rect.left, rect.top, rect.right, rect.bottom);
}

// Gives null for a non-table, so users of these fonts must check before drawing.
std::unique_ptr<Corvane::Text> ReadFont(const Corvane::LuaObject& table)
{
    if (!table.IsTable())
        return nullptr;
    auto text = std::make_unique<Corvane::Text>();
    text->LoadData(table);
    return text;
}

} // namespace

AchievementSystemGui::AchievementSystemGui() : GameDialog(kFile, "AchievementGui") {}

AchievementSystemGui::~AchievementSystemGui() = default;

void AchievementSystemGui::Load()
{
    GameDialog::Load();
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    Corvane::LuaScript script;
    // A missing script ends loading here, before the rows are rebuilt.
    if (script.LoadFile(kFile) != 0) {
        Corvane::LogWrite("AchievementSystemGui: %s is missing; the window has no rows", kFile);
        return;
    }
    Corvane::LuaStackGuard guard(script.GetState());
    // Gives null when there is no sprite manager or the global is not a table.
    auto sprite = [&](const char* name) -> Corvane::Sprite* {
        const Corvane::LuaObject table = script.GetGlobal(name);
        return sprites && table.IsTable() ? sprites->CreateSpriteFromTable(table) : nullptr;
    };
    mShared.bar = sprite("ProgressSprite");
    mShared.barBack = sprite("BackProgressSprite");
    mShared.mountWon = sprite("EnabledItemMount");
    mShared.mountNotWon = sprite("DisabledItemMount");
    mShared.greyQuad = sprite("DisabledItemQuad");
    // The order matches the bookmark index: 0 for all rows, 1 for won rows and 2 for rows not yet
    // won.
    const char* marks[3][2] = {{"FullPreviewMark", "FullPreviewFont"},
                               {"EnabledPreviewMark", "EnabledPreviewFont"},
                               {"DisabledPreviewMark", "DisabledPreviewFont"}};
    for (size_t b = 0; b < mBookMarks.size(); ++b) {
        mBookMarks[b].mark = sprite(marks[b][0]);
        mBookMarks[b].label = ReadFont(script.GetGlobal(marks[b][1]));
    }
    const char* fonts[4] = {"ItemHeaderFont", "ItemDescriptionFont", "ItemProgressFont", "ItemPrizeFont"};
    for (size_t f = 0; f < mFonts.size(); ++f)
        mFonts[f] = ReadFont(script.GetGlobal(fonts[f]));
    // The shared set must be complete before any row is made, because SetShared copies it into
    // each row.
    mShared.header = mFonts[0].get();
    mShared.description = mFonts[1].get();
    mShared.progress = mFonts[2].get();
    mShared.prize = mFonts[3].get();

    mRows.clear();
    Corvane::ForEachTableValue(script.GetGlobal("AchievementsData"), [&](const Corvane::LuaObject& entry) {
        if (!entry.IsTable())
            return;
        const Corvane::LuaObject id = entry.GetByName("Id");
        if (!id.IsNumber())
            return;
        // The id is converted with ToCount and then matched against the system's map.
        AchievementRecord* record = achievements ? achievements->GetAchievement(AchievementRecord::ToCount(id.GetNumber())) : nullptr;
        // A row must show an achievement: one the system does not define is left out.
        if (!record)
            return;
        auto row = std::make_unique<AchievementItem>();
        row->Load(entry);
        row->SetShared(mShared);
        row->SetDataSource(record);
        mRows.push_back(std::move(row));
    });
    mLists[0].clear();
    // List 0 keeps the file's order, and the filtered lists inherit it.
    for (const auto& row : mRows)
        mLists[0].push_back(row.get());
    ReadRect(script.GetGlobal("ViewClipArea"), mViewClip);
    const char* areas[3] = {"FullPreviewArea", "EnabledPreviewArea", "DisabledPreviewArea"};
    for (size_t a = 0; a < mAreas.size(); ++a)
        ReadRect(script.GetGlobal(areas[a]), mAreas[a]);
}

Corvane::GuiSlider* AchievementSystemGui::GetSlider() const { return Find<Corvane::GuiSlider>("ACHIEV_SLIDER"); }

void AchievementSystemGui::SetBookMark(uint32_t index)
{
    Corvane::GuiSlider* slider = GetSlider();
    if (!slider || index >= mLists.size())
        return;
    // The list being left keeps its scroll position so it can be restored when it is chosen again.
    mScroll[mCurrent] = slider->GetValue();
    mCurrent = index;
    // The filtered lists are rebuilt on every choice so that achievements won since the last visit
    // move to the right list.
    if (index != 0) {
        mLists[index].clear();
        for (AchievementItem* row : mLists[0]) {
            const AchievementRecord* record = row->GetDataSource();
            if (record && record->IsWon() == (index == 1))
                mLists[index].push_back(row);
        }
    }
    // A list that fits in the view always starts at the top.
    slider->SetValue(mLists[index].size() > kRowsInView ? mScroll[index] : 0.0f);
}

uint32_t AchievementSystemGui::GetPrizesWon() const
{
    uint32_t total = 0;
    // Sums the prizes of won rows in this window, not the system's prize total.
    for (const AchievementItem* row : mLists[0])
        if (const AchievementRecord* record = row->GetDataSource(); record && record->IsWon())
            total += record->GetPrize();
    return total;
}

void AchievementSystemGui::SetEnabled(bool on)
{
    GameDialog::SetEnabled(on);
    // Reselecting the current bookmark refreshes the filtered list and the slider each time the
    // window is enabled.
    if (on)
        SetBookMark(mCurrent);
}

bool AchievementSystemGui::IsFinaleDue()
{
    // The last level must have been won, not only started and left: its record stays until the next level.
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    GameInfo* info = GameInfo::GetSingletonPtr();
    return task && profiles && info && task->GetLevelNumber() >= kLastLevel &&
           info->GetLevelResult(kLastLevel - 1u) != LEVEL_PASS_NO_RESULT && profiles->GetClipRecord() < kAllClipsSeen;
}

void AchievementSystemGui::StartFinale(Reached reached)
{
    Main* main = Main::GetSingletonPtr();
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (!main || !profiles)
        return;
    // The clip starts first. The profile is then changed, the achievement advanced, the windows
    // hidden and the screen switched, and the save runs last so that it includes all of these
    // changes.
    if (auto* clips = dynamic_cast<ScriptMoview*>(main->GetByName("ScriptMoview"))) {
        clips->SetPendingLevel(-1);
        clips->StartClip(kFinaleClip);
    }
    profiles->SelectProfile(kAllClipsSeen);
    if (AchievementSystem* achievements = AchievementSystem::GetSingletonPtr())
        achievements->AddProgress(kLevelsAchievement, 1);
    main->ShowWindow(kNoWindow);
    main->SetCurrent(kClipScreen);
    if (reached == Reached::kByWin)
        profiles->SaveAfterWin();
    else
        profiles->SaveStory();
}

bool AchievementSystemGui::TakeInput(Corvane::GuiElement* pressed)
{
    if (pressed && pressed->GetName() == "ACHIEV_OK_BUTTON") {
        Close();
        // Closing comes first. When the finale follows, false is returned and no further input
        // goes to this window.
        if (IsFinaleDue()) {
            StartFinale(Reached::kByAchievements);
            return false;
        }
    }
    Corvane::GuiSlider* slider = GetSlider();
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!slider || !input)
        return true;
    const Corvane::Vector2 mouse = input->GetMousePos();
    // The wheel scrolls only while the mouse is over the view. A reading of 120 lowers the slider
    // value by 0.12.
    if (mViewClip.Contains(mouse.x, mouse.y) && input->GetMouseWheel() != 0.0f)
        slider->SetValue(slider->GetValue() - input->GetMouseWheel() / kWheelNotch);
    if (input->IsMouseDown())
        for (uint32_t b = 0; b < mAreas.size(); ++b)
            if (mAreas[b].Contains(mouse.x, mouse.y)) {
                SetBookMark(b);
                break;
            }
    return true;
}

size_t AchievementSystemGui::FirstRow(size_t rows, float slider)
{
    if (rows <= kRowsInView)
        return 0;
    // Gives the index of the topmost row that is partly visible: the scroll offset at this slider
    // value divided by the row height, rounded down.
    return size_t(std::floor(slider * ScrollOffset(rows, 1.0f) / kRowHeight));
}

float AchievementSystemGui::ScrollOffset(size_t rows, float slider)
{
    if (rows <= kRowsInView)
        return 0.0f;
    // The scrolled distance is the part of the list that overflows the view times the slider
    // value, so 0.5 moves half of the overflow.
    return slider * std::fabs(kRowHeight * float(rows) - kViewHeight);
}

void AchievementSystemGui::Draw()
{
    if (!mShown || !mWindow)
        return;
    if (auto* value = Find<Corvane::GuiText>("ACHIEV_ACHIEVEMENTS_VALUE_TEXT"))
        value->SetText(StringToWString(std::to_string(GetPrizesWon())));
    GameDialog::Draw();
    const Corvane::Vector2 align = mWindow->GetAlignPoint();
    const float alpha = mWindow->GetProgress();
    if (Corvane::Sprite* mark = mBookMarks[mCurrent].mark) {
        const Corvane::Colour colour = mark->GetColour();
        mark->SetColour(colour.r, colour.g, colour.b, alpha);
        mark->DrawAt(align + kMarkOffset);
    }
    for (uint32_t b = 0; b < mBookMarks.size(); ++b) {
        Corvane::Text* label = mBookMarks[b].label.get();
        if (!label)
            continue;
        const Corvane::Rect area = label->GetTextArea();
        const float lift = b == mCurrent ? 2.0f : 0.0f;
        const float a = label->GetColour().a;
        // The current bookmark's label is lifted by 2 pixels and keeps full alpha, while the
        // others are capped at 0.5. The label's area and alpha are restored afterwards.
        label->SetTextArea(Corvane::Rect(area.left + align.x, area.top + align.y - lift, area.right + align.x,
                                         area.bottom + align.y - lift));
        label->SetAlpha(b == mCurrent ? alpha : std::min(alpha, 0.5f));
        label->Draw();
        label->SetAlpha(a);
        label->SetTextArea(area);
    }
    const std::vector<AchievementItem*>& list = mLists[mCurrent];
    const Corvane::GuiSlider* slider = GetSlider();
    const float value = slider ? slider->GetValue() : 0.0f;
    Corvane::Vector2 origin = align + kListOffset;
    // The origin is lifted by the scroll offset, and each row is placed at its list index times
    // the row height. Rows above the first visible one are skipped instead of drawn off-view.
    origin.y -= ScrollOffset(list.size(), value);
    const size_t first = FirstRow(list.size(), value);
    for (size_t k = first; k < list.size() && k < first + kRowsDrawn; ++k) {
        list[k]->SetPosition(Corvane::Vector2(origin.x, origin.y + kRowHeight * float(k)));
        list[k]->Draw(mViewClip, alpha);
    }
}

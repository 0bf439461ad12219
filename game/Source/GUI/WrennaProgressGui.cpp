/*
 * Drives a money progress bar kept in a layout container. Load must run before Init, because Init
 * reads the goal from the container's caption. After that, each AdvanceLevel adds a growing step,
 * and SetMoney is the one path that caps money at the goal and redraws the bar and its text. Save
 * and LoadState use the same five fields in the same order. Nothing draws until the shown flag is
 * set.
 */
#include "GUI/WrennaProgressGui.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "GUI/StringToWString.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Render/Sprite.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {
Corvane::GuiText* TextOf(Corvane::GuiContainer* container, const char* name)
{
    return container ? dynamic_cast<Corvane::GuiText*>(container->GetByName(name)) : nullptr;
}
} // namespace

void WrennaProgressGui::Reset()
{
    mGoal = 0;
    mMoney = 0;
    mUnused = 1.0f;
    mLevels = 0;
    mShown = 0;
}

void WrennaProgressGui::Load()
{
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    if (!gui)
        return;
    mContainer = gui->CreateContainer("CompeteBoard.lua", "WrennaProgressGui");
    if (auto* bar = dynamic_cast<Corvane::GuiImage*>(mContainer->GetByName("WRENNA_PROGRESS")))
        if (bar->GetSprite())
            mBarRect = bar->GetSprite()->GetSrcRect();
}

void WrennaProgressGui::Init()
{
    uint32_t goal = 0;
    if (const Corvane::GuiText* text = TextOf(mContainer, "WRENNA_MAX_MONEY_TEXT")) {
        const std::string& caption = text->GetCaption();
        // If the caption is not a number, from_chars leaves goal at 0, so the bar stays empty.
        std::from_chars(caption.data(), caption.data() + caption.size(), goal);
    }
    mGoal = goal;
    mUnused = 1.0f;
    SetMoney(0);
    mLevels = 0;
}

void WrennaProgressGui::AdvanceLevel()
{
    ++mLevels;
    // The n-th call adds n times kStep, so three calls from 0 give 148+296+444 = 888. The sum is
    // taken in 64 bits and capped at UINT32_MAX, and SetMoney then caps it at the goal.
    const uint64_t money = uint64_t(mMoney) + uint64_t(mLevels) * kStep;
    SetMoney(uint32_t(std::min<uint64_t>(money, UINT32_MAX)));
}

void WrennaProgressGui::SetMoney(uint32_t money)
{
    mMoney = std::min(money, mGoal);
    if (!mContainer)
        return;
    if (auto* bar = dynamic_cast<Corvane::GuiImage*>(mContainer->GetByName("WRENNA_PROGRESS"))) {
        const float share = mGoal > 0 ? float(mMoney) / float(mGoal) : 0.0f;
        Corvane::Rect src = mBarRect;
        // The bar grows leftward from the right edge: 2500 of 5000 gives a share of 0.5, so left =
        // right - 76.5.
        src.left = src.right - share * kBarWidth;
        bar->SetSrcRect(src);
    }
    if (Corvane::GuiText* text = TextOf(mContainer, "WRENNA_CURRENT_MONEY_TEXT"))
        text->SetText(StringToWString(std::to_string(mMoney) + " / " + std::to_string(mGoal)));
}

void WrennaProgressGui::SetMaxMoney(uint32_t goal)
{
    mGoal = goal;
    if (Corvane::GuiText* text = TextOf(mContainer, "WRENNA_MAX_MONEY_TEXT"))
        text->SetText(StringToWString(std::to_string(goal)));
}

void WrennaProgressGui::Draw()
{
    if (mShown && mContainer)
        mContainer->Draw();
}

void WrennaProgressGui::Save(SaveWriter& writer) const
{
    writer.U8(mShown);
    writer.U32(mGoal);
    writer.U32(mMoney);
    writer.F32(mUnused);
    writer.U32(mLevels);
}

bool WrennaProgressGui::LoadState(SaveReader* reader)
{
    // Reset and Init restore the defaults first, so a null reader starts fresh and a failed read
    // keeps them.
    Reset();
    Init();
    if (!reader)
        return true;
    const uint8_t shown = reader->U8();
    const uint32_t goal = reader->U32();
    const uint32_t money = reader->U32();
    const float unused = reader->F32();
    const uint32_t levels = reader->U32();
    if (reader->Failed() || !std::isfinite(unused))
        return false;
    mUnused = unused;
    mLevels = levels;
    // The goal is set before the money so that SetMoney caps against the loaded goal.
    SetMaxMoney(goal);
    SetMoney(money);
    mShown = shown;
    return true;
}

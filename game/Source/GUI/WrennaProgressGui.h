#pragma once
// The heroine's progress bar of the level map's middle levels: a money goal that fills a little more with
// every newly completed level.

#include <cstdint>

#include "GUI/ProgressBoard.h"
#include "Util/Rect.h"

namespace Corvane {
class GuiContainer;
}

class WrennaProgressGui : public ProgressBoard {
public:
    // The pixels of bar for the whole goal.
    static constexpr float kBarWidth = 153.0f;
    // What the first newly completed level adds; the n-th adds n times it.
    static constexpr uint32_t kStep = 148;

    WrennaProgressGui() = default;
    ~WrennaProgressGui() override = default;

    void Load() override;
    // The goal from the layout's caption of "WRENNA_MAX_MONEY_TEXT"; nothing shown yet.
    void Init() override;
    bool Update(float) override { return mShown != 0; }
    void Draw() override;
    void AdvanceLevel() override;
    void Save(SaveWriter& writer) const override;
    bool LoadState(SaveReader* reader) override;

    // At most the goal; the bar and the "money / goal" text follow. A goal of 0 shows an empty bar.
    void SetMoney(uint32_t money);
    void SetMaxMoney(uint32_t goal);

    uint32_t GetMoney() const { return mMoney; }
    uint32_t GetGoal() const { return mGoal; }
    uint32_t GetLevels() const { return mLevels; }
    Corvane::GuiContainer* GetContainer() const { return mContainer; }

private:
    void Reset();

    Corvane::GuiContainer* mContainer = nullptr; // the GUI manager's
    Corvane::Rect mBarRect;                      // the bar's whole picture
    uint32_t mGoal = 0;
    uint32_t mMoney = 0;
    float mUnused = 1.0f; // kept in the record, read by nothing
    uint32_t mLevels = 0;
};

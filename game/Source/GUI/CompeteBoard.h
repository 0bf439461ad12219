#pragma once
// The competitors' board of the level map's later levels: five rivals race on progress bars that grow with
// every newly completed level, overtake each other one swap at a time, and drop out, two and then one, until
// two remain.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>

#include "GUI/CompeteBoardItem.h"
#include "GUI/ProgressBoard.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class Sprite;
}

class CompeteBoard : public ProgressBoard {
public:
    CompeteBoard();
    ~CompeteBoard() override;

    void Load() override;
    // Five fresh rows. The random generator is left alone: the game seeds it once at start-up.
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;
    void AdvanceLevel() override;
    void Save(SaveWriter& writer) const override;
    bool LoadState(SaveReader* reader) override;

    // The last rows from `from` (3 or 2) blink out; the rest restart with speeds that let them finish
    // about the game's last level.
    void DropOut(int32_t from);
    // The icon of a rival, -1 (logged once per id) for an id that is none.
    int32_t GetIconFrame(uint32_t id);

    // Levels since the rivals last traded speeds. The game keeps one count, not saved.
    static uint32_t GetSpeedTradeCounter() { return sSpeedTradeCounter; }
    static void ResetSpeedTradeCounter() { sSpeedTradeCounter = 0; }

    uint32_t GetStage() const { return mStage; }
    size_t GetRowCount() const { return mRows.size(); }
    CompeteBoardItem& GetRow(size_t i) { return *mRows[i]; }
    int32_t GetSwapFirst() const { return mSwapFirst; }
    int32_t GetSwapSecond() const { return mSwapSecond; }
    int32_t GetPendingDropOut() const { return mPendingDropOut; }
    uint8_t IsStageChangePending() const { return mStageChangePending; }
    float GetStageTimer() const { return mStageTimer; }
    uint32_t GetFinishers() const { return mFinishers; }

private:
    void Reset();
    void CutRows(size_t count);
    void SwapItems(size_t a, size_t b);

    static uint32_t sSpeedTradeCounter;

    uint32_t mStage = 0;
    Corvane::AnimatedSprite* mMount = nullptr; // the sprite manager's, as are the others
    Corvane::AnimatedSprite* mIcons = nullptr;
    Corvane::Sprite* mJointBorder = nullptr;
    Corvane::Sprite* mBar = nullptr;
    Corvane::Sprite* mBarMount = nullptr;
    Corvane::Rect mBarRect; // the bar's whole picture
    std::deque<std::unique_ptr<CompeteBoardItem>> mRows;
    Corvane::Vector2 mBoardPos;
    uint8_t mStageChangePending = 0;
    float mStageTimer = 1.0f;
    int32_t mSwapFirst = -1;
    int32_t mSwapSecond = -1;
    uint32_t mFinishers = 0;
    int32_t mPendingDropOut = -1;
    std::set<uint32_t> mUnknownIds; // already logged
};

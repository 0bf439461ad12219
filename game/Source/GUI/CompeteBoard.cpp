/*
 * Runs the rivals' race on the level map. AdvanceLevel moves each row's progress once per
 * completed level and starts drop-outs; Update animates the rows, runs one place swap at a time
 * and finishes drop-outs and stage changes; Draw shows the result. mRows is in board order, and a
 * swap first slides two rows on screen and only then exchanges their slots. Save and LoadState use
 * one field order, and nothing updates or draws until a loaded record marks the board shown.
 */
#include "GUI/CompeteBoard.h"

#include <algorithm>
#include <cmath>

#include "Game/GameInfo.h"
#include "Log/LogManager.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

// Shared by every board; Save does not write it and LoadState does not reset it.
uint32_t CompeteBoard::sSpeedTradeCounter = 0;

namespace {
constexpr const char* kFile = "CompeteBoard.lua";
constexpr size_t kMaxRows = 5;
// The clip record once the finale has been shown: the race is over.
constexpr int32_t kFinaleShown = 5;
// Pixels of bar per point of progress, times a hundred.
constexpr float kBarWidth = 145.0f;

uint16_t ReachedLevel()
{
    const GameInfo* info = GameInfo::GetSingletonPtr();
    return info ? info->GetFirstFieldU16() : 0;
}

// The speed that carries a restarted rival from 30 to 100 by the level; never infinite or negative, also
// when the player has already passed that level.
float SpeedToFinishBy(int32_t level)
{
    // For example, with level 50 reached and level 62 given, 70 / 12 ≈ 5.83 a level carries a row
    // from 30 to 100 in twelve levels.
    return 70.0f / float(std::max<int32_t>(level - ReachedLevel(), 1));
}
} // namespace

CompeteBoard::CompeteBoard() { Reset(); }

CompeteBoard::~CompeteBoard() = default;

void CompeteBoard::Reset()
{
    // mShown stays 0 here, so Update and Draw do nothing until LoadState reads a shown board.
    mStage = 0;
    mRows.clear();
    mBoardPos = Corvane::Vector2(10.0f, 10.0f);
    mStageChangePending = 0;
    mStageTimer = 1.0f;
    mSwapFirst = -1;
    mSwapSecond = -1;
    mFinishers = 0;
    mPendingDropOut = -1;
    mShown = 0;
}

void CompeteBoard::Load()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    mMount = sprites->LoadAnimatedSprite(kFile, "CompeteBoardMount");
    mIcons = sprites->LoadAnimatedSprite(kFile, "EmulousIcons");
    mJointBorder = sprites->LoadSprite(kFile, "JointBorder");
    mBar = sprites->LoadSprite(kFile, "Progress");
    mBarMount = sprites->LoadSprite(kFile, "ProgressMount");
    if (mBar)
        mBarRect = mBar->GetSrcRect();
}

void CompeteBoard::Init()
{
    struct Start {
        uint32_t id;
        float speed;
    };
    static constexpr Start kStarts[kMaxRows] = {{11, 2.7f}, {10, 2.6f}, {12, 2.49f}, {14, 1.05f}, {13, 2.0f}};
    mRows.clear();
    for (size_t i = 0; i < kMaxRows; ++i) {
        auto row = std::make_unique<CompeteBoardItem>();
        row->mId = kStarts[i].id;
        row->mSpeed = kStarts[i].speed;
        // Rows stack 51 pixels apart below the board's corner: with the board at (10, 10), row 2
        // stands at (60, 112).
        row->mPos = mBoardPos + Corvane::Vector2(50.0f, 51.0f * float(i));
        // A row at rest aims where it stands, so that a reloaded row does not start sliding.
        row->mTarget = row->mPos;
        mRows.push_back(std::move(row));
    }
}

void CompeteBoard::AdvanceLevel()
{
    // No progress is made while the board waits to enter its next stage.
    if (mStageChangePending)
        return;
    for (size_t i = 0; i < mRows.size(); ++i) {
        mRows[i]->Advance();
        // A row counts as a finisher on every call in which it stands at full, not only on the
        // level it arrives.
        if (mRows[i]->mProgress != CompeteBoardItem::kFullProgress)
            continue;
        ++mFinishers;
        // Stage 0 ends once three finishers are counted and stage 1 once two are; stage 2 drops
        // nobody.
        if (mStage == 0 && mFinishers >= 3) {
            DropOut(3);
            mFinishers = 0;
        } else if (mStage == 1 && mFinishers >= 2) {
            DropOut(2);
            mFinishers = 0;
        }
    }
    // The counter runs in every stage and resets on every third call whether or not speeds were
    // traded; stage 1 trades nothing.
    if (++sSpeedTradeCounter >= 3) {
        // Now and then the rivals trade speeds, so that the race does not end as it began.
        if (mStage == 0 && mRows.size() >= 5) {
            // For example, speeds 1.05 and 2.0 for rows 3 and 4 become 2.03 and 1.05.
            const float third = mRows[3]->mSpeed;
            mRows[3]->mSpeed = mRows[4]->mSpeed + 0.03f;
            mRows[4]->mSpeed = third;
        } else if (mStage == 2 && mRows.size() >= 2) {
            std::swap(mRows[0]->mSpeed, mRows[1]->mSpeed);
        }
        sSpeedTradeCounter = 0;
    }
}

void CompeteBoard::DropOut(int32_t from)
{
    if (from == 3 && mRows.size() >= 5) {
        // The three leaders restart at 30; ids 10 and 11 get speeds to finish about level 62, id
        // 10 two points a level faster, and the third keeps its speed.
        const float s = SpeedToFinishBy(62);
        for (size_t i = 0; i < 3; ++i) {
            mRows[i]->mProgress = CompeteBoardItem::kStartProgress;
            if (mRows[i]->mId == 10)
                mRows[i]->mSpeed = s + 2.0f;
            else if (mRows[i]->mId == 11)
                mRows[i]->mSpeed = s;
        }
        mRows[3]->mState = CompeteBoardItem::kBlinkingOut;
        mRows[4]->mState = CompeteBoardItem::kBlinkingOut;
        // Update cuts the rows once row 3, the first of the blinking pair, is gone.
        mPendingDropOut = 3;
    } else if (from == 2 && mRows.size() >= 3) {
        const float s = SpeedToFinishBy(67);
        mRows[0]->mSpeed = s;
        mRows[1]->mSpeed = s + 0.01f;
        mRows[2]->mState = CompeteBoardItem::kBlinkingOut;
        mPendingDropOut = 2;
    }
}

void CompeteBoard::CutRows(size_t count)
{
    if (mRows.size() > count)
        mRows.resize(count);
}

void CompeteBoard::SwapItems(size_t a, size_t b) { std::swap(mRows[a], mRows[b]); }

bool CompeteBoard::Update(float dt)
{
    // Only a hidden board returns false; every other path, a swap start included, returns true.
    if (!mShown)
        return false;
    for (auto& row : mRows)
        row->Update(dt);

    const int32_t pending = mPendingDropOut;
    // Only the row at index pending is watched: when it reaches kGone the rows from it on are cut
    // and the stage change begins.
    if ((pending == 3 || pending == 2) && mRows.size() > size_t(pending) &&
        mRows[size_t(pending)]->mState == CompeteBoardItem::kGone) {
        CutRows(size_t(pending));
        mStageChangePending = 1;
        mPendingDropOut = -1;
    }

    if (mSwapFirst < 0 && mSwapSecond < 0) {
        // Rows that are dropping out race no more: the restarted leaders fall behind them at once, and a swap
        // would end their blink and keep them on the board.
        const auto racing = [](const CompeteBoardItem& row) { return row.mState < CompeteBoardItem::kBlinkingOut; };
        // The first out-of-order pair wins, an upper row with less progress than one below it;
        // each slides to the other's place, and returning here skips the stage timer for this
        // frame.
        for (size_t i = 0; i < mRows.size(); ++i)
            for (size_t j = i + 1; j < mRows.size(); ++j)
                if (racing(*mRows[i]) && racing(*mRows[j]) && mRows[i]->mProgress < mRows[j]->mProgress) {
                    mSwapFirst = int32_t(i);
                    mSwapSecond = int32_t(j);
                    const Corvane::Vector2 upper = mRows[i]->mPos;
                    const Corvane::Vector2 lower = mRows[j]->mPos;
                    mRows[i]->mState = CompeteBoardItem::kMoving;
                    mRows[i]->MoveTo(lower.x, lower.y);
                    mRows[j]->mState = CompeteBoardItem::kMoving;
                    mRows[j]->MoveTo(upper.x, upper.y);
                    return true;
                }
    } else if (size_t(mSwapFirst) < mRows.size() && size_t(mSwapSecond) < mRows.size()) {
        CompeteBoardItem& first = *mRows[size_t(mSwapFirst)];
        // Moving lowers alpha by 1 a second to a floor of 0.3, so after about 0.7 s the rows are
        // exchanged in mRows to match their new places and both fade back in.
        if (first.mAlpha <= 0.3f && first.mState == CompeteBoardItem::kMoving) {
            SwapItems(size_t(mSwapFirst), size_t(mSwapSecond));
            mRows[size_t(mSwapFirst)]->mState = CompeteBoardItem::kFadingIn;
            mRows[size_t(mSwapSecond)]->mState = CompeteBoardItem::kFadingIn;
        } else if (first.mAlpha >= 1.0f) {
            mRows[size_t(mSwapSecond)]->mState = CompeteBoardItem::kIdle;
            mSwapFirst = -1;
            mSwapSecond = -1;
        }
    } else {
        // A swap whose rows are gone has nothing left to finish.
        mSwapFirst = -1;
        mSwapSecond = -1;
    }

    if (mStageChangePending) {
        mStageTimer -= dt;
        // The timer falls from 1 over a second while Draw cross-fades the mount frames with it;
        // past zero the next stage begins with every row back at 30.
        if (mStageTimer < 0.0f) {
            mStageTimer = 0.0f;
            mStageChangePending = 0;
            ++mStage;
            for (auto& row : mRows)
                row->mProgress = CompeteBoardItem::kStartProgress;
        }
    } else {
        mStageTimer = 1.0f;
    }
    return true;
}

int32_t CompeteBoard::GetIconFrame(uint32_t id)
{
    // Ids 10 to 14 map to frames in the sheet's own order, e.g. id 12 to frame 1.
    static constexpr int32_t kFrames[] = {0, 2, 1, 4, 3};
    if (id >= 10 && id <= 14)
        return kFrames[id - 10];
    if (mUnknownIds.insert(id).second)
        Corvane::LogWrite("CompeteBoard: unknown competitor id %u, drawn without an icon", id);
    return -1;
}

void CompeteBoard::Draw()
{
    if (!mShown)
        return;
    // At the finale's clip record the board is no longer drawn, though Update still runs.
    if (const ProfileManager* profiles = ProfileManager::GetSingletonPtr())
        if (profiles->GetClipRecord() == kFinaleShown)
            return;
    if (mMount) {
        mMount->SetColour(1.0f, 1.0f, 1.0f, mStageTimer);
        mMount->DrawFrameAt(uint16_t(mStage), mBoardPos);
        if (mStageChangePending) {
            mMount->SetColour(1.0f, 1.0f, 1.0f, 1.0f - mStageTimer);
            mMount->DrawFrameAt(uint16_t(mStage + 1), mBoardPos);
        }
        mMount->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const bool swapping = mSwapFirst >= 0 && size_t(mSwapFirst) < mRows.size();
    for (size_t i = 0; i < mRows.size(); ++i) {
        const CompeteBoardItem& row = *mRows[i];
        const Corvane::Vector2 p = row.mPos;
        if (mBarMount) {
            mBarMount->SetColour(1.0f, 1.0f, 1.0f, row.mAlpha);
            mBarMount->DrawAt(p + Corvane::Vector2(13.0f, 21.0f));
        }
        if (mBar) {
            Corvane::Rect src = mBarRect;
            // The source rect keeps the picture's right-hand part: 145 pixels at progress 100,
            // 43.5 at progress 30.
            src.left = src.right - row.mProgress / 100.0f * kBarWidth;
            mBar->SetSrcRect(src);
            mBar->SetColour(1.0f, 1.0f, 1.0f, row.mAlpha);
            mBar->DrawAt(p + Corvane::Vector2(32.0f, 28.0f));
        }
        if (mJointBorder && i + 1 < mRows.size()) {
            // During a swap every border takes the first swapped row's alpha, so all borders fade
            // together with the swap.
            const size_t k = swapping ? size_t(mSwapFirst) : i;
            mJointBorder->SetColour(1.0f, 1.0f, 1.0f, mRows[k]->mAlpha);
            mJointBorder->DrawAt(mBoardPos + Corvane::Vector2(86.0f, 43.0f + 50.0f * float(i)));
        }
        const int32_t frame = GetIconFrame(row.mId);
        if (mIcons && frame >= 0) {
            mIcons->SetColour(1.0f, 1.0f, 1.0f, row.mAlpha);
            mIcons->DrawFrameAt(uint16_t(frame), p + Corvane::Vector2(22.0f, 8.0f));
        }
    }
}

void CompeteBoard::Save(SaveWriter& writer) const
{
    writer.U8(mShown);
    writer.U32(mStage);
    writer.U32(uint32_t(mRows.size()));
    for (const auto& row : mRows)
        row->Save(writer);
    writer.F32(mBoardPos.x);
    writer.F32(mBoardPos.y);
    writer.U8(mStageChangePending);
    writer.F32(mStageTimer);
    writer.I32(mSwapFirst);
    writer.I32(mSwapSecond);
    writer.U32(mFinishers);
    writer.I32(mPendingDropOut);
}

bool CompeteBoard::LoadState(SaveReader* reader)
{
    // A fresh, hidden five-row board comes first, so a null reader yields it and any refusal
    // leaves the board hidden, as mShown is set only on success.
    Reset();
    Init();
    if (!reader)
        return true;
    const uint8_t shown = reader->U8();
    const uint32_t stage = reader->U32();
    const uint32_t count = reader->U32();
    // The list that called logs the refusal once, for both boards.
    if (reader->Failed() || stage > 2 || count > kMaxRows)
        return false;
    // Saved rows overwrite the first count fresh rows; any rows left over keep their Init values
    // until the stage's cut below.
    for (uint32_t i = 0; i < count; ++i)
        if (!mRows[i]->Load(*reader))
            return false;
    Corvane::Vector2 boardPos;
    boardPos.x = reader->F32();
    boardPos.y = reader->F32();
    const uint8_t pendingStage = reader->U8();
    const float timer = reader->F32();
    const int32_t swapFirst = reader->I32();
    const int32_t swapSecond = reader->I32();
    const uint32_t finishers = reader->U32();
    const int32_t pending = reader->I32();
    // Rows left after the stage's cut; a swap or a drop-out must name one of them, and a drop-out belongs to
    // the stage it ends.
    const int32_t rows = int32_t(kMaxRows) - (stage == 0 ? 0 : stage == 1 ? 2 : 3);
    const auto isRowOrNone = [rows](int32_t index) { return index == -1 || (index >= 0 && index < rows); };
    const bool pendingFits = pending == -1 || (pending == 3 && stage == 0) || (pending == 2 && stage == 1);
    if (reader->Failed() || !std::isfinite(boardPos.x) || !std::isfinite(boardPos.y) || !std::isfinite(timer) ||
        !isRowOrNone(swapFirst) || !isRowOrNone(swapSecond) || !pendingFits)
        return false;
    mShown = shown;
    mStage = stage;
    mBoardPos = boardPos;
    mStageChangePending = pendingStage;
    mStageTimer = timer;
    mSwapFirst = swapFirst;
    mSwapSecond = swapSecond;
    mFinishers = finishers;
    mPendingDropOut = pending;
    // The drop-out under way starts its rows blinking again.
    DropOut(pending);
    // A stage 0 board with a drop-out pending is not cut here; Update cuts it once the blink ends.
    if (mStage >= 1)
        CutRows(mStage == 1 ? 3 : 2);
    return true;
}

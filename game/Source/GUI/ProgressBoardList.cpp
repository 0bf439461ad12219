/*
 * Owns the two boards in a fixed order: the compete board at index 0 and the heroine's board at 1,
 * matching kCompeteBoard and kWrennaBoard. mCurrent chooses the one board that is updated and
 * drawn; kNone (2) means neither. The saved block is the current index as a U32, followed by each
 * board's own state in that same order, and Load reads it back in that order.
 */
#include "GUI/ProgressBoardList.h"

#include "GUI/CompeteBoard.h"
#include "GUI/WrennaProgressGui.h"
#include "Log/LogManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

ProgressBoardList::ProgressBoardList()
{
    mBoards.push_back(std::make_unique<CompeteBoard>());
    mBoards.push_back(std::make_unique<WrennaProgressGui>());
    // Both boards start from their initial state without pictures, so a file can be read before
    // CreateBoards.
    Reset();
}

ProgressBoardList::~ProgressBoardList()
{
    // The global is cleared only if it still points here, so a newer list is not nulled.
    if (gProgressBoardList == this)
        gProgressBoardList = nullptr;
}

void ProgressBoardList::CreateBoards()
{
    for (auto& board : mBoards)
        board->Load();
}

void ProgressBoardList::InitBoards()
{
    for (auto& board : mBoards)
        board->Init();
}

// The casts depend on the push order in the constructor.
CompeteBoard& ProgressBoardList::GetCompeteBoard() { return static_cast<CompeteBoard&>(*mBoards[0]); }

WrennaProgressGui& ProgressBoardList::GetWrennaBoard() { return static_cast<WrennaProgressGui&>(*mBoards[1]); }

void ProgressBoardList::SetCurrent(int32_t index, bool advance)
{
    // Any index outside 0..1 becomes kNone. For example, SetCurrent(-1, true) or SetCurrent(5,
    // true) hides the shown board and advances nothing.
    if (mCurrent >= 0 && mCurrent < kNone)
        mBoards[size_t(mCurrent)]->SetShown(0);
    mCurrent = index >= 0 && index < kNone ? index : kNone;
    if (mCurrent == kNone)
        return;
    ProgressBoard& board = *mBoards[size_t(mCurrent)];
    board.SetShown(1);
    if (advance)
        board.AdvanceLevel();
}

void ProgressBoardList::Update(float dt)
{
    if (mCurrent != kNone)
        mBoards[size_t(mCurrent)]->Update(dt);
}

void ProgressBoardList::Draw()
{
    if (mCurrent != kNone)
        mBoards[size_t(mCurrent)]->Draw();
}

void ProgressBoardList::Save(SaveWriter& writer) const
{
    writer.U32(uint32_t(mCurrent));
    for (const auto& board : mBoards)
        board->Save(writer);
}

void ProgressBoardList::Reset()
{
    // Set first so that the SetCurrent below has no board to hide and simply settles on none.
    mCurrent = kNone;
    for (auto& board : mBoards)
        board->LoadState(nullptr);
    SetCurrent(kNone, false);
}

bool ProgressBoardList::Load(SaveReader& reader)
{
    mCurrent = kNone;
    const uint32_t index = reader.U32();
    // An index of 2 (none shown) is accepted, but 3 or more, or a failed read, fails. Once one
    // step fails, the boards after it are not asked to read, and Reset restarts all of them.
    bool good = !reader.Failed() && index <= uint32_t(kNone);
    for (auto& board : mBoards)
        if (good)
            good = board->LoadState(&reader);
    if (!good) {
        Corvane::LogWrite("ProgressBoardList: the saved boards cannot be used; both start afresh");
        Reset();
        return false;
    }
    // The saved board is shown again without moving it a level.
    SetCurrent(int32_t(index), false);
    return true;
}

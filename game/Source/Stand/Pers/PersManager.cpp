/*
 * Creates the level's characters from creation codes, owns them, and passes load, init, update and
 * extra drawing on to them. It also keeps the customer queue places and the buyer timer, count and
 * turn flag that make up its save record. A creation hook shared by all managers may supply a
 * character first; otherwise a StandPers of the code's type is made. Thieves are handed to the
 * owned thief manager, and customers start inactive, so update, extra drawing and the cell check
 * skip them.
 */
#include "Pers/PersManager.h"

#include <cmath>

#include "Game/FieldGrid.h"
#include "Game/GoodsCodes.h"
#include "Pers/Pers.h"
#include "Pers/PersThiefManager.h"
#include "Pers/StandPers.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

CORVANE_DEFINE_ACCESSOR_TAG(PersManager, "Game.exe")

namespace {

// A function-local static, so the hook exists before any manager is made and every manager sees
// the same one.
PersManager::CreationHook& Hook()
{
    static PersManager::CreationHook hook;
    return hook;
}

} // namespace

uint8_t PersManager::TypeOf(uint8_t code)
{
    if (code == PersManager::kGardenerCode)
        return Pers::kGardener;
    if (code == PersManager::kThiefCode)
        return Pers::kThief;
    // Codes other than the gardener and thief codes go by their building group: 1 a boy, 2 a
    // fairy, anything else a customer.
    switch (GetBuildingGroup(code)) {
    case 1: return Pers::kBoy;
    case 2: return Pers::kFairy;
    default: return Pers::kCustomer;
    }
}

PersManager::PersManager() : mThieves(std::make_unique<PersThiefManager>()) {}

PersManager::~PersManager()
{
    mCharacters.clear();
    mThieves.reset();
}

void PersManager::SetCreationHook(CreationHook hook)
{
    Hook() = std::move(hook);
}

Pers* PersManager::CreatePers(uint8_t code)
{
    Pers* pers = Hook() ? Hook()(code) : nullptr;
    if (!pers)
        pers = new StandPers(code, TypeOf(code));
    mCharacters.emplace_back(pers);
    // The counter only rises, so each character made here gets its own id, starting at 0.
    pers->SetId(mNextId++);
    if (pers->GetType() == Pers::kThief)
        mThieves->AddThief(pers);
    else if (pers->GetType() == Pers::kCustomer)
        pers->SetActive(false);
    return pers;
}

void PersManager::Load()
{
    for (auto& pers : mCharacters)
        pers->Load();
}

void PersManager::Init()
{
    for (auto& pers : mCharacters)
        pers->Init();
}

bool PersManager::Update(float eltime)
{
    for (auto& pers : mCharacters)
        if (pers->IsActive())
            pers->Update(eltime);
    return true;
}

void PersManager::AddBuyersQueCell(int32_t i, int32_t j)
{
    mQueue.push_back(BuyersQue{FieldGrid::Cell(i, j), 0});
}

Corvane::IJ PersManager::GetBuyersQueCell(uint16_t index) const
{
    // On an empty queue kLastPlace falls through and, being past the size, yields (-1, -1).
    if (index == kLastPlace && !mQueue.empty())
        return mQueue.back().cell;
    return index < mQueue.size() ? mQueue[index].cell : FieldGrid::Cell(-1, -1);
}

Pers* PersManager::GetPersById(uint32_t id) const
{
    for (const auto& pers : mCharacters)
        if (pers->GetId() == id)
            return pers.get();
    return nullptr;
}

bool PersManager::IsCellOccupied(int32_t i, int32_t j, const Pers* except) const
{
    for (const auto& pers : mCharacters) {
        if (pers.get() == except || !pers->IsActive())
            continue;
        int32_t pi = 0, pj = 0;
        pers->GetIJ(&pi, &pj);
        if (pi == i && pj == j)
            return true;
    }
    return false;
}

void PersManager::DrawExtra()
{
    for (auto& pers : mCharacters)
        if (pers->IsActive())
            pers->DrawExtra();
}

void PersManager::Save(SaveWriter& writer)
{
    writer.F32(mNextBuyerTimer);
    writer.I32(mBuyersIn);
    writer.U8(mTurn);
    writer.U32(uint32_t(mQueue.size()));
    for (const BuyersQue& place : mQueue) {
        writer.I32(place.cell.i);
        writer.I32(place.cell.j);
        writer.U8(place.reserved);
    }
}

void PersManager::Load(SaveReader& reader)
{
    const float timer = reader.F32();
    const int32_t buyersIn = reader.I32();
    const uint8_t turn = reader.U8();
    const uint32_t count = reader.U32();
    // No level has more places than cells.
    if (count > uint32_t(FieldGrid::kCells) || !reader.CanHold(count, 9) || !std::isfinite(timer) || timer < 0.0f || buyersIn < 0) {
        reader.Fail();
        return;
    }
    // The places are read into a local vector and moved in only when nothing failed, so a bad
    // record leaves the old queue and timers as they were.
    std::vector<BuyersQue> queue(count);
    for (BuyersQue& place : queue) {
        const int32_t i = reader.I32();
        const int32_t j = reader.I32();
        place.cell = FieldGrid::Cell(i, j);
        place.reserved = reader.U8();
        // A cell outside the field fails the reader, but reading goes on to the end of the count.
        if (!FieldGrid::IsInside(place.cell.i, place.cell.j))
            reader.Fail();
    }
    if (reader.Failed())
        return;
    mNextBuyerTimer = timer;
    mBuyersIn = buyersIn;
    mTurn = turn;
    mQueue = std::move(queue);
}

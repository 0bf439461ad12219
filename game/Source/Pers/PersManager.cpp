/*
 * Owns every character as an owning pointer, makes new ones by code and keeps the customers' line
 * in front of the shop. CreatePers registers thieves with the thief manager and files customers,
 * inactive, in the buyer list by a rising key. Each Update lets at most one customer in on a
 * timer, updates the active characters and reorders the owned list into drawing order, which Draw
 * then walks once per pass. Save and Load cover only the timer, the count let in, the turn and the
 * line. A Load that finds the saved line on a building switches to the level's own places, and
 * RejoinQueue then sends customers to them once.
 */
#include "Pers/PersManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/FieldGrid.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Log/LogManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersThiefManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

CORVANE_DEFINE_ACCESSOR_TAG(PersManager, "Game.exe")

namespace {

// A function-local static, so the hook exists on first use; while it is empty, or returns null,
// CreatePers makes the character itself.
PersManager::CreationHook& Hook()
{
    static PersManager::CreationHook hook;
    return hook;
}

// Every character the program has made, across levels.
uint32_t gCreationSerial = 0;

// Only the up and down directions count as climbing.
bool Climbing(const Pers& pers)
{
    return pers.GetDirection() == Pers::kUp || pers.GetDirection() == Pers::kDown;
}

// What the drawing order is decided by, taken once a frame per character.
struct SortKey {
    Pers* pers;
    float y;              // a climber's by his skeleton's root
    bool worksStanding;   // has a workplace and does not climb
    bool thiefStanding;   // a thief who does not climb
    bool idleFairy;       // a fairy whose workplace is not busy
    bool busyWorkplace;
};

} // namespace

// The gardener and thief codes are checked before the building group. Group 1 gives a boy, group 2
// a fairy, and any other group a customer, so a code whose group is 2 yields kFairy.
uint8_t PersManager::TypeOf(uint8_t code)
{
    if (code == PersManager::kGardenerCode)
        return Pers::kGardener;
    if (code == PersManager::kThiefCode)
        return Pers::kThief;
    switch (GetBuildingGroup(code)) {
    case 1: return Pers::kBoy;
    case 2: return Pers::kFairy;
    default: return Pers::kCustomer;
    }
}

uint32_t PersManager::GetCreationSerial()
{
    return gCreationSerial;
}

// One teleport effect, kept inactive, serves every teleport; ShowTeleport positions it and hands
// it to the draw queue.
PersManager::PersManager()
    : mThieves(std::make_unique<PersThiefManager>()), mTeleports(std::make_unique<Corvane::ParticleDrawQueue>())
{
    mTeleport = EntityManager::CreateEffect("TeleportingPS.particle", "TeleportingPS");
    if (mTeleport)
        mTeleport->SetActive(false);
}

// The buyer list holds raw pointers to characters that mCharacters owns, so it is emptied before
// they are destroyed. The effect is deleted only while the particle manager still exists.
PersManager::~PersManager()
{
    Corvane::LogWrite("PersManager::~PersManager()");
    mBuyersPersList.clear();
    for (auto& pers : mCharacters)
        pers.reset();
    mCharacters.clear();
    mThieves.reset();
    mTeleports.reset();
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        particles->Delete(mTeleport);
}

void PersManager::SetCreationHook(CreationHook hook)
{
    Hook() = std::move(hook);
}

// The serial grows before the hook is asked, so a character made by the hook is counted too. Ids
// come from this manager alone.
Pers* PersManager::CreatePers(uint8_t code)
{
    ++gCreationSerial;
    Pers* pers = Hook() ? Hook()(code) : nullptr;
    if (!pers) {
        const uint8_t type = TypeOf(code);
        if (type == Pers::kThief)
            pers = new PersRunThief();
        else if (type == Pers::kBoy)
            pers = new PersRunBoy(code);
        else if (type == Pers::kFairy)
            pers = new PersFairy(code);
        else if (type == Pers::kGardener)
            pers = new PersRunGardener(code);
        else
            pers = new PersRunBuyer(code);
    }
    // Ownership is taken before registration. Customers start inactive and come into play only
    // through ActivateNextBuyer.
    mCharacters.emplace_back(pers);
    if (pers->GetType() == Pers::kThief) {
        mThieves->AddThief(pers);
    } else if (pers->GetType() == Pers::kCustomer) {
        pers->SetActive(false);
        AddBuyer(pers);
    }
    pers->SetId(mNextId++);
    pers->SetSerial(gCreationSerial);
    return pers;
}

// The map key keeps the full count, but the buyer gets only its low 8 bits: key 256 gives him
// number 0.
void PersManager::AddBuyer(Pers* customer)
{
    ++mBuyerKey;
    // The key is his place at the counter, where 0 means no customer.
    if (mBuyerKey > 255)
        Corvane::LogWrite("PersManager::AddBuyer: customer key %u past the counter's places", unsigned(mBuyerKey));
    if (auto* buyer = dynamic_cast<PersRunBuyer*>(customer))
        buyer->SetBuyerNumber(uint8_t(mBuyerKey));
    mBuyersPersList[mBuyerKey] = customer;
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

// The timer resets even when ActivateNextBuyer lets nobody in, so at most one customer is tried
// per interval.
bool PersManager::Update(float eltime)
{
    mNextBuyerTimer += eltime;
    if (mNextBuyerTimer > kLetInInterval) {
        mNextBuyerTimer = 0.0f;
        ActivateNextBuyer();
    }
    // The index loop reads the size at each step, so characters appended during an update are
    // updated in the same frame.
    for (size_t k = 0; k < mCharacters.size(); ++k)
        if (mCharacters[k]->IsActive())
            mCharacters[k]->Update(eltime);
    SortForDrawing();
    mTeleports->Update(eltime);
    return true;
}

// The vector's order is the drawing order, earliest drawn first and so furthest back.
void PersManager::SortForDrawing()
{
    std::vector<SortKey> keys;
    keys.reserve(mCharacters.size());
    for (auto& owned : mCharacters) {
        Pers& pers = *owned;
        const bool climbing = Climbing(pers);
        const Entity* work = pers.GetAttachedObject();
        // A climber is sorted by his skeleton's root rather than his position.
        keys.push_back(SortKey{&pers, climbing ? pers.RootPosition().y : pers.GetPosition().y, work && !climbing,
                               pers.GetType() == Pers::kThief && !climbing,
                               pers.GetType() == Pers::kFairy && work && !work->IsBusy(), work && work->IsBusy()});
    }
    // Each pass keeps the order of those it finds equal, so the last pass is the main key.
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return a.y < b.y; });
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return a.worksStanding && !b.worksStanding; });
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return b.thiefStanding && !a.thiefStanding; });
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return b.idleFairy && !a.idleFairy; });
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return a.busyWorkplace && !b.busyWorkplace; });
    // When nothing moved, the owned pointers stay untouched.
    bool moved = false;
    for (size_t k = 0; k < keys.size() && !moved; ++k)
        moved = keys[k].pers != mCharacters[k].get();
    if (!moved)
        return;
    // Each character is in keys exactly once, so releasing every pointer and resetting with the
    // sorted ones moves ownership without deleting anyone.
    for (auto& owned : mCharacters)
        (void)owned.release();
    for (size_t k = 0; k < keys.size(); ++k)
        mCharacters[k].reset(keys[k].pers);
}

// Each type is drawn in one pass only: gardeners, fairies as flyers, and everyone else, thieves
// and customers included.
void PersManager::Draw()
{
    const uint16_t pass = GetDrawPass();
    if (pass != kPassGardeners && pass != kPassOthers && pass != kPassFlyers)
        return;
    for (auto& pers : mCharacters) {
        if (!pers->IsActive())
            continue;
        const uint8_t type = pers->GetType();
        const uint16_t own = type == Pers::kGardener ? kPassGardeners : type == Pers::kFairy ? kPassFlyers : kPassOthers;
        if (own == pass)
            pers->Draw();
    }
    // Teleports are drawn after the characters of the others pass, so they appear over them.
    if (pass == kPassOthers)
        mTeleports->Draw();
}

void PersManager::DrawExtra()
{
    for (auto& pers : mCharacters)
        if (pers->IsActive())
            pers->DrawExtra();
}

// With shop upgrade 0 the check passes only while mBuyersIn is 0 or 1, so a third customer waits.
// A full shop, with no free goods cell, lets nobody in.
void PersManager::ActivateNextBuyer()
{
    EntityManager* entities = Pers::LevelEntities();
    auto* shop = entities ? dynamic_cast<EntityShop*>(entities->GetByType(kShopType)) : nullptr;
    Entity* entrance = entities ? entities->GetByType(kEntranceType) : nullptr;
    // Without a shop or a way in nobody comes.
    if (!shop || !entrance || shop->HasNoFreeGoodsCell() || mBuyersIn > int32_t(shop->GetCurrentUpgrade()) + 1)
        return;
    GamePanel* panel = GamePanel::GetSingletonPtr();
    GamePanelPers* portraits = panel ? panel->GetPanelPers() : nullptr;
    const uint8_t code = portraits ? portraits->GetCurrentCode() : 0;
    // The first inactive customer, in key order, who wants the portrait's current code and whose
    // wish the shop accepts is chosen. When the entrance gives no door cell the search stops
    // without trying the others.
    for (auto& [key, customer] : mBuyersPersList) {
        if (customer->IsActive() || customer->GetTargetCode() != code || !shop->UpdateDreamBuyers(customer, uint8_t(key), true))
            continue;
        Cell door;
        if (!entrance->SendPers(&door, 1))
            return;
        portraits->SetSkipFlag();
        customer->SetIJ(int32_t(door.i), int32_t(door.j));
        // The wish the shop just gave survives coming into play.
        const int32_t dream = customer->GetFrameIndexDream();
        customer->SetActive(true);
        customer->SetFrameIndexDream(dream);
        customer->StartAction(0);
        // A newcomer is given the last place in the line.
        if (auto* buyer = dynamic_cast<PersRunBuyer*>(customer))
            buyer->SetQueueIndex(int32_t(mQueue.size()) - 1);
        ++mBuyersIn;
        return;
    }
}

// Active customers who carry no goods and are not visible get their wish set anew by the shop,
// with the flag false, unlike on letting in.
void PersManager::RecalcBuyersObj()
{
    Corvane::LogTrace("PersManager::RecalcBuyersObj() mBuyersPersList.size()==%u", unsigned(mBuyersPersList.size()));
    EntityManager* entities = Pers::LevelEntities();
    auto* shop = entities ? dynamic_cast<EntityShop*>(entities->GetByType(kShopType)) : nullptr;
    if (!shop)
        return;
    for (auto& [key, customer] : mBuyersPersList) {
        if (!customer->IsActive() || customer->GetGoodsCode() != 0 || customer->IsVisible())
            continue;
        Corvane::LogTrace("чото там ... (*it).second->GetFrameIndexDream()==%i", customer->GetFrameIndexDream());
        shop->UpdateDreamBuyers(customer, uint8_t(key), false);
    }
}

// Twice the interval exceeds the threshold, so the next Update lets someone in at once.
void PersManager::ScheduleNextBuyer()
{
    if (mBuyersIn == 0)
        mNextBuyerTimer = 2.0f * kLetInInterval;
}

// The first active customer bound for the sleeper whose animation state is "walk_idle" counts; out
// may be null to test only.
bool PersManager::FindWaitingBuyer(Corvane::Vector2* out) const
{
    for (const auto& [key, customer] : mBuyersPersList) {
        const PersAnimatedManager* state = customer->GetPersAnimated();
        if (customer->IsActive() && customer->GetTargetCode() == PersRunBuyer::kSleeper && state &&
            state->GetName() == "walk_idle") {
            if (out)
                *out = customer->GetPosition();
            return true;
        }
    }
    return false;
}

// The effect is placed at the start cell and queued, then placed at the end cell and queued again.
// Each of the first three base systems gets its own offset.
void PersManager::ShowTeleport(int32_t i0, int32_t j0, int32_t i1, int32_t j1)
{
    if (!mTeleport)
        return;
    static const Corvane::Vector2 kOffsets[] = {{33.0f, 10.0f}, {17.0f, 15.0f}, {17.0f, -25.0f}};
    for (const Corvane::Vector2& end : {GameField::CellPosition(i0, j0), GameField::CellPosition(i1, j1)}) {
        for (uint32_t e = 0; e < 3 && e < mTeleport->GetBaseCount(); ++e)
            mTeleport->GetBaseParticleSystem(e)->SetPosition(end + kOffsets[e]);
        mTeleports->Add(mTeleport);
    }
}

// The level's places are recorded apart, so Load can restore them when a saved line is unusable.
void PersManager::AddBuyersQueCell(int32_t i, int32_t j)
{
    mQueue.push_back(BuyersQue{FieldGrid::Cell(i, j), 0});
    mLevelQueue.push_back(FieldGrid::Cell(i, j));
}

// kLastPlace gives the last place; an index past the line gives the cell (-1, -1).
Corvane::IJ PersManager::GetBuyersQueCell(uint16_t index) const
{
    if (index == kLastPlace && !mQueue.empty())
        return mQueue.back().cell;
    return index < mQueue.size() ? mQueue[index].cell : FieldGrid::Cell(-1, -1);
}

// An index outside the line is ignored on writing and reads as 0.
void PersManager::SetQueReserved(int32_t index, uint8_t value)
{
    if (index >= 0 && size_t(index) < mQueue.size())
        mQueue[size_t(index)].reserved = value;
}

uint8_t PersManager::IsQueReserved(int32_t index) const
{
    return index >= 0 && size_t(index) < mQueue.size() ? mQueue[size_t(index)].reserved : 0;
}

Pers* PersManager::GetPersById(uint32_t id) const
{
    for (const auto& pers : mCharacters)
        if (pers->GetId() == id)
            return pers.get();
    return nullptr;
}

// The character named by except and inactive characters never occupy a cell.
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

// Each place takes 9 bytes, i, j and the flag, which is the size Load checks the reader can still
// hold.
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

// Everything is read and checked before any member changes, so a failed read leaves the manager as
// it was.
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
    std::vector<BuyersQue> queue(count);
    for (BuyersQue& place : queue) {
        const int32_t i = reader.I32();
        const int32_t j = reader.I32();
        place.cell = FieldGrid::Cell(i, j);
        place.reserved = reader.U8();
        if (!FieldGrid::IsInside(place.cell.i, place.cell.j))
            reader.Fail();
    }
    if (reader.Failed())
        return;
    const GameField* field = PersRun::Field();
    // The saved line is replaced only when the level has places of its own and any saved place
    // lies on a building cell.
    mQueueRetaken = field && !mLevelQueue.empty() && std::any_of(queue.begin(), queue.end(), [field](const BuyersQue& place) {
                        return field->IsBuildingCell(place.cell.i, place.cell.j);
                    });
    if (mQueueRetaken) {
        Corvane::LogWrite("The saved customers' line stands on a building: the level's own places are taken");
        // The cells become the level's places, while each reserved flag stays with the saved place
        // at the same index.
        queue.resize(mLevelQueue.size());
        for (size_t k = 0; k < queue.size(); ++k)
            queue[k].cell = mLevelQueue[k];
    }
    mNextBuyerTimer = timer;
    mBuyersIn = buyersIn;
    mTurn = turn;
    mQueue = std::move(queue);
}

// The exchange clears the flag, so only the first call after such a Load does anything. Customers
// already bound for their place, or whose index finds no place, are left alone.
void PersManager::RejoinQueue()
{
    EntityManager* entities = Pers::LevelEntities();
    Entity* shop = entities ? entities->GetByType(kShopType) : nullptr;
    if (!std::exchange(mQueueRetaken, false) || !shop)
        return;
    for (auto& [key, pers] : mBuyersPersList) {
        auto* customer = dynamic_cast<PersRunBuyer*>(pers);
        if (!customer || !customer->IsActive() || customer->GetQueueIndex() < 0)
            continue;
        const Corvane::IJ place = GetBuyersQueCell(uint16_t(customer->GetQueueIndex()));
        const Cell& bound = customer->GetDestination();
        if (place.i < 0 || (int32_t(bound.i) == place.i && int32_t(bound.j) == place.j))
            continue;
        Cell to;
        to.Set(uint32_t(place.i), uint32_t(place.j), shop);
        customer->SendTo(&to, 0);
    }
}

// Goes over each entity whose helper is active, has an empty path and gets a place from his owner.
void PersManager::PlaceRestingHelpers()
{
    const GameField* field = PersRun::Field();
    EntityManager* entities = Pers::LevelEntities();
    if (!field || !entities)
        return;
    for (const auto& [type, owner] : entities->GetEntities()) {
        auto* helper = dynamic_cast<PersRun*>(owner->GetPers());
        Cell place;
        int32_t i = 0, j = 0;
        if (!helper || !helper->IsActive() || !helper->GetPath().empty() || !owner->SendPers(&place, 0))
            continue;
        // At his place as the save has it (resting, or appearing there once hired), not at work.
        helper->GetIJ(&i, &j);
        const Cell& saved = helper->GetDestination();
        // He is moved only when the save has him bound for his owner at the cell he stands on,
        // that cell is an object cell and it is not his place.
        if (saved.target != owner || int32_t(saved.i) != i || int32_t(saved.j) != j ||
            (int32_t(place.i) == i && int32_t(place.j) == j) || !field->IsObjectCell(i, j))
            continue;
        Corvane::LogWrite("A helper saved at rest on the object at (%d, %d) stands at his place (%u, %u)", int(i), int(j),
                          unsigned(place.i), unsigned(place.j));
        helper->SetIJ(int32_t(place.i), int32_t(place.j));
        helper->SendTo(&place, 0);
    }
}

#pragma once
// The walking tests' world: the level tests' world with a farm whose ground has every kind of connection
// between two floors, and a walker of a shipped customer set that reports the ends of its walks.
//
//   row 10  floor
//   rows 10..15  column 3 a rope, 4 a ladder, 7 a faster ladder, 12 a teleport (its cell on row 16 a
//                connection cell too); at (15, 15) a teleport tile that is no part of a connection
//   row 16  "=HH=SS12345===<>": storehouse (2, 16), shop (4, 16) with its counter at (5, 16), the queue
//           places 0..4 at columns 6..10, the entrance (14, 16) and the exit (15, 16)

#include <algorithm>
#include <vector>

#include "../Level/LevelFixture.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/GameField.h"
#include "Game/GamePanelPers.h"
#include "Log/LogManager.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Util/SkeletonManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"
#include "Pers/PersRunBuyer.h"

namespace WalkTest {

constexpr int32_t kTop = 10;
constexpr int32_t kFloor = 16;
constexpr int32_t kRope = 3, kLadder = 4, kFastLadder = 7, kTeleport = 12, kLoneTeleport = 15;

inline AsciiLevel Farm()
{
    AsciiLevel farm;
    farm.Map({
        //          0123456789012345
        /* 10 */ "================",
        /* 11 */ "................",
        /* 12 */ "................",
        /* 13 */ "................",
        /* 14 */ "................",
        /* 15 */ "................",
        /* 16 */ "=HH=SS12345===<>",
    }, kTop);
    return farm;
}

// A walker of the peasant's set that counts its walks' ends.
class Walker : public PersRun {
public:
    explicit Walker(uint8_t code = 139, uint8_t type = kBoy) : PersRun(code, type)
    {
        AddPersAnimated(std::make_unique<PersAnimatedManager>(code, "peasantlist.lua", &GetPosition()));
    }
    void EndPathAnimation(int32_t i, int32_t j) override
    {
        ++ends;
        endCell = FieldGrid::Cell(i, j);
        endWaiting = GetWaiting();
    }
    int ends = 0;
    uint8_t endWaiting = 0;
    Corvane::IJ endCell = FieldGrid::Cell(-1, -1);
};

// The character sets' caches and the log, made before the level and gone after it.
struct SetCaches {
    Corvane::LogManager log{Corvane::LogManager::LOG_FILE};
    Corvane::SkeletonManager skeletons;
    PersAnimationManager sets;
};

class World : private SetCaches, public LevelFixture::World {
protected:
    World() { Make({1, 4, 7}); }

    // The farm with these customers (kinds from 1, the peasant), its connections laid.
    void Make(const std::vector<uint8_t>& customers)
    {
        AsciiLevel farm = Farm();
        farm.Contents().customers = customers;
        // A level has at least four customers: peasants fill up.
        farm.Contents().customers.resize(std::max<size_t>(customers.size(), 4), 1);
        Build(farm);
        GameField& field = Field();
        const std::pair<int32_t, uint16_t> columns[] = {{kRope, 40}, {kLadder, 71}, {kFastLadder, 70}, {kTeleport, 69}};
        // A column's tile runs from its top on the upper floor down to the cell above the lower floor; a
        // teleport's connection cells take in both floors' cells.
        for (const auto& [i, tile] : columns) {
            for (int32_t j = kTop; j < kFloor; ++j) {
                field.SetTile(i, j, tile);
                field.SetObjectCode(i, j, FieldGrid::kObjectRope);
            }
        }
        field.SetObjectCode(kTeleport, kFloor, FieldGrid::kObjectRope);
        field.SetTile(kLoneTeleport, kFloor - 1, 69);
    }

    GameField& Field() { return *dynamic_cast<GameField*>(level->GetByName("GameField")); }
    EntityManager& Entities() { return *level->GetEntityManager(); }
    PersManager& Manager() { return *level->GetPersManager(); }
    EntityShop& Shop() { return *dynamic_cast<EntityShop*>(Entities().GetByType(EntityShop::kType)); }
    // Puts up to count units on the shop's free shelf cells, at rest, the left box opened to its six
    // cells first (the shop itself stays at level 0); the units put.
    uint32_t Stock(uint8_t goods, uint32_t count)
    {
        while (Shop().UpgradeBox(false)) {
        }
        uint32_t put = 0;
        while (put < count && Shop().GetCells().PutItem(goods))
            ++put;
        return put;
    }
    // The units on the shelves anyone can have.
    int32_t Stocked(uint8_t goods) { return Shop().GetCells().CountGoods()[goods]; }

    // A walker loaded and in play on the cell.
    std::unique_ptr<Walker> MakeWalker(int32_t i, int32_t j, uint8_t code = 139, uint8_t type = Pers::kBoy)
    {
        auto walker = std::make_unique<Walker>(code, type);
        walker->Load();
        walker->SetActive(true);
        walker->SetIJ(i, j);
        return walker;
    }
    static Corvane::IJ CellOf(PersRun& walker)
    {
        Corvane::IJ cell;
        walker.GetIJ(&cell.i, &cell.j);
        return cell;
    }
    static bool At(PersRun& walker, int32_t i, int32_t j)
    {
        const Corvane::IJ cell = CellOf(walker);
        return cell.i == i && cell.j == j;
    }
    static const std::string& Playing(const Pers& pers) { return pers.GetPersAnimated()->GetName(); }
    // The level's customers, in their keys' order.
    std::vector<PersRunBuyer*> Customers()
    {
        std::vector<PersRunBuyer*> customers;
        for (const auto& [key, pers] : Manager().GetBuyers())
            customers.push_back(dynamic_cast<PersRunBuyer*>(pers));
        return customers;
    }
    // Seconds of play for the characters (and the shop's sale when asked), with the portraits moving on.
    void Run(float seconds, bool sell = true, float dt = 1.0f / 30.0f)
    {
        for (float t = 0.0f; t < seconds; t += dt) {
            Manager().Update(dt);
            panel.GetPanelPers()->Update(dt);
            if (sell)
                Shop().Update(dt);
        }
    }
    // Updates the walker frame by frame until the condition holds; false when the frames run out.
    template <typename Condition>
    static bool StepUntil(PersRun& walker, Condition condition, int frames = 2000, float dt = 1.0f / 60.0f)
    {
        for (int k = 0; k < frames; ++k) {
            if (condition())
                return true;
            walker.Update(dt);
        }
        return condition();
    }
};

} // namespace WalkTest

#pragma once
// The helpers' tests' world: a level with a mill and a roaster, each with its helper bought (a boy and a
// fairy), and the storehouse; orders are paid for at the building's panel as a player does.

#include "../Level/LevelFixture.h"
#include "../PersRun/WalkWorld.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/StoreCellManager.h"
#include "Game/GameTables.h"
#include "Game/GoodsCodes.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Sound/Sound.h"

namespace HelperWorld {

constexpr uint8_t kMill = 26;
constexpr uint8_t kRoaster = 38;

// Mill at (14, 8), roaster at (7, 8), both with their helpers; the storehouse on the floor below.
inline AsciiLevel Workshops()
{
    AsciiLevel level;
    level.Legend('M', 2, kMill).Legend('R', 2, kRoaster);
    level.Map({
        //         0123456789012345
        /*  7 */ ".......w......w.",
        /*  8 */ "....RRRR...MMMM.",
        /*  9 */ "................",
        /* 10 */ "................",
        /* 11 */ "................",
        /* 12 */ "................",
        /* 13 */ "................",
        /* 14 */ ".HH==SS==W===<>=",
        /* 15 */ "................",
        /* 16 */ "=1=2=3=4=5======",
    }, 7);
    return level;
}

// The character sets' caches come before the level and go after it.
class World : private WalkTest::SetCaches, public LevelFixture::World {
protected:
    World()
    {
        InitGameTables();
        panel.Load();
        Build(HelperWorld::Workshops());
        EntityManager* entities = level->GetEntityManager();
        mill = dynamic_cast<EntityBuilding*>(entities->GetByType(kMill));
        roaster = dynamic_cast<EntityBuilding*>(entities->GetByType(kRoaster));
        store = dynamic_cast<EntityStorehouse*>(entities->GetByType(EntityBuilding::kStorehouse));
    }
    ~World() override { FreeGameTables(); }

    void Silence(const char* name)
    {
        if (Corvane::Sound* sound = sounds.GetByName(name, false))
            sound->Stop();
    }
    // Pays for the building's first order.
    void Order(EntityBuilding& building)
    {
        Task().SetMoney(Task().GetMoney() + 10000);
        building.PressButton("BUILDING_TASK1");
    }
    int32_t Stored(uint8_t goods) const
    {
        const auto counts = store->GetCells().CountGoods();
        const auto found = counts.find(goods);
        return found == counts.end() ? 0 : found->second;
    }
    void FillStore(uint8_t goods)
    {
        while (store->GetCells().AddItem(goods)) {
        }
    }
    static std::string Playing(const Pers& pers)
    {
        return pers.GetPersAnimated() ? pers.GetPersAnimated()->GetName() : std::string();
    }
    Cell DoorOf(Entity& entity)
    {
        Cell cell;
        entity.SendPers(&cell, 0);
        return cell;
    }

    EntityBuilding* mill = nullptr;
    EntityBuilding* roaster = nullptr;
    EntityStorehouse* store = nullptr;
};

} // namespace HelperWorld

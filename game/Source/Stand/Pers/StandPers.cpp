/*
 * Gives each character a cost record and a plain animation set, chosen by its type or, for
 * customers, by its creation code. Load builds the animation manager over the character's
 * position, loads the correction table from the same set file, runs the base load and then starts
 * the idle animation.
 */
#include "Pers/StandPers.h"

#include "Game/TableCost.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/PersAnimatedManager.h"

StandPers::StandPers(uint8_t code, uint8_t type) : Pers(code, type)
{
    LoadWorkerCost(*this);
}

void StandPers::LoadWorkerCost(Pers& pers)
{
    const uint8_t type = pers.GetType();
    // Only gardeners, boys and fairies take a cost record, and only while the cost table exists.
    if (TableCost::GetSingletonPtr() && (type == kGardener || type == kBoy || type == kFairy))
        pers.GetCostRecord().LoadFromTable(type);
}

std::string StandPers::SetFileOf(uint8_t code, uint8_t type)
{
    switch (type) {
    case kGardener: return "gardenerlist.lua";
    case kBoy: return "boy_normal_list.lua";
    case kFairy: return "fairy_normal_list.lua";
    case kThief: return "thieflist.lua";
    default: break;
    }
    static const char* const kCustomers[] = {"peasantlist.lua", "girllist.lua",     "princelist.lua",    "sleeperlist.lua",
                                             "generallist.lua", "smellylist.lua",   "professorlist.lua", "musicianlist.lua",
                                             "fatBlist.lua",    "princesslist.lua", "smellylist.lua",    "fatlist.lua",
                                             "countesslist.lua", "grandmalist.lua"};
    constexpr uint8_t kFirstCustomer = 139;
    // Customer codes count from 139: code 141 gives index 2, "princelist.lua"; codes below 139 or
    // past the 14 entries fall back to the first file.
    const size_t index = code >= kFirstCustomer ? size_t(code - kFirstCustomer) : 0;
    return kCustomers[index < std::size(kCustomers) ? index : 0];
}

void StandPers::Load()
{
    // The plain sets are known by the kind's type code, a customer's by its code.
    const int32_t id = GetType() == kCustomer ? GetTargetCode() : GetType();
    const std::string file = SetFileOf(GetTargetCode(), GetType());
    // The manager keeps a pointer to this character's position, so the character must outlive it.
    AddPersAnimated(std::make_unique<PersAnimatedManager>(id, file, &GetPosition()));
    GetCorrectionTable()->Load(file, "ObjList");
    Pers::Load();
    // A fairy is never still: she hovers in her "run".
    SetAnimation(GetType() == kFairy ? "run" : "stand", kKeepDirection);
}

#pragma once
// Stand-in for the thief manager: it keeps the theft targets, the thieves and the start schedule the level
// file gives, puts a start place on the field for each start, and saves the schedule. No thief sets off yet.

#include <cstdint>
#include <list>
#include <vector>

#include "Game/SaveableObject.h"

class Entity;
class Pers;

class PersThiefManager : public SaveableObject {
public:
    struct ThiefPath {
        Entity* target; // not owned
        uint8_t side;
    };
    struct ThiefStart {
        uint32_t i;
        uint32_t j;
        uint8_t minutes;
        uint8_t seconds;
    };

    // A theft target; the shop stands twice, once for each of its sides.
    void AddShelf(Entity* target);
    // A start at the cell at that time of the level clock, and its start place on the field (an entity of
    // the level's entity manager).
    void CreateThiefCell(uint32_t i, uint32_t j, uint8_t minutes, uint8_t seconds);
    void AddThief(Pers* thief) { mThieves.push_back(thief); }
    // Nothing stands below a start place: the object code of the cell under each start becomes 0.
    void ClearCellsBelowStarts();
    void Update(uint8_t minutes, uint8_t seconds, float eltime) {}
    bool IsThiefInBush() const { return false; }
    uint32_t GetStartCount() const { return mStartCount; }
    uint32_t GetThiefCount() const { return uint32_t(mThieves.size()); }
    const std::vector<ThiefPath>& GetShelves() const { return mShelves; }
    const std::list<ThiefStart>& GetStarts() const { return mStarts; }

    // The runs started, the re-arm timer and the starts still pending.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    std::vector<ThiefPath> mShelves;
    std::vector<Pers*> mThieves; // the character manager's
    std::list<ThiefStart> mStarts;
    std::list<ThiefStart> mTemplate;
    uint32_t mStartCount = 0;
    float mRearmTimer = 0.0f;
};

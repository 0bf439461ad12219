#pragma once
// The level's thieves: the theft targets they pick from, the thieves the character manager made, and the
// start schedule of the level clock. Due starts send an idle thief out of his bush one per frame; once no
// start is pending, the level's schedule repeats 17 seconds later, counted from the clock at that moment.

#include <cstdint>
#include <list>

#include "Game/SaveableObject.h"
#include "Util/SafeVector.h"

class Entity;
class Pers;
class PersRunThief;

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
    static constexpr float kRearmDelay = 17.0f;
    static constexpr uint8_t kShopType = 17;

    // A theft target; the shop stands twice, once for each of its sides.
    void AddShelf(Entity* target);
    // A start at the cell at that time of the level clock, and its start place on the field (an entity of
    // the level's entity manager, itself a target).
    void CreateThiefCell(uint32_t i, uint32_t j, uint8_t minutes, uint8_t seconds);
    // A thief of the level (the character manager keeps him); other kinds are refused.
    void AddThief(Pers* thief);
    // Nothing stands below a start place: the object code of the cell under each start becomes 0.
    void ClearCellsBelowStarts();
    // Takes at most one due start per call; re-arms the schedule once it has been empty long enough.
    void Update(uint8_t minutes, uint8_t seconds, float eltime);
    // A target drawn at random from the pick list (refilled from the targets when used up), its side in
    // side; null (side 0) when the level has no target.
    Entity* PickShelf(uint8_t& side);
    // False when another thief stands or steals on the thief's cell.
    bool IsCellFree(PersRunThief* thief) const;
    // The first thief off the field, or null.
    PersRunThief* FindIdleThief() const;
    bool IsThiefInBush() const;
    uint32_t GetStartCount() const { return mStartCount; }
    uint32_t GetThiefCount() const { return uint32_t(mThiefList.size()); }
    const Corvane::SafeVector<ThiefPath>& GetShelves() const { return mShelfList; }
    const Corvane::SafeVector<PersRunThief*>& GetThieves() const { return mThiefList; }
    const std::list<ThiefStart>& GetStarts() const { return mStartShelfList; }
    float GetRearmTimer() const { return mRearmTimer; }

    // The runs started, the re-arm timer and the starts still pending.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    void Rearm(uint8_t minutes, uint8_t seconds);
    void Start(const ThiefStart& start);

    Corvane::SafeVector<ThiefPath> mShelfList;
    Corvane::SafeVector<ThiefPath> mPickList;
    Corvane::SafeVector<PersRunThief*> mThiefList; // the character manager's
    std::list<ThiefStart> mStartShelfList;
    std::list<ThiefStart> mStartTemplate;
    uint32_t mStartCount = 0;
    float mRearmTimer = 0.0f;
};

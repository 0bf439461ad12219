#pragma once
// Stand-in for the character manager: it makes the level's characters (gardeners, workers, the thief and
// the customers), owns them and the thief manager, keeps the customers' queue places and saves them. The
// characters stand still in their kind's plain set (StandPers) and are not drawn; no customer is let in
// yet. Tests put fakes in through the creation hook.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Blank.h"
#include "Game/SaveableObject.h"
#include "Util/IJ.h"
#include "Util/Singleton.h"

class Pers;
class PersThiefManager;

class PersManager : public Blank, public SaveableObject, public Corvane::Singleton<PersManager> {
public:
    struct BuyersQue {
        Corvane::IJ cell;
        uint8_t reserved = 0;
    };
    // Makes the character for a creation code, or null to make the usual one.
    using CreationHook = std::function<Pers*(uint8_t code)>;

    static constexpr uint8_t kGardenerCode = 5;
    static constexpr uint8_t kThiefCode = 136;
    // The last queue place, for GetBuyersQueCell.
    static constexpr uint16_t kLastPlace = 999;

    PersManager();
    ~PersManager() override;

    using SaveableObject::Load;
    void Load() override;
    void Init() override;
    // The active characters' updates; always true.
    bool Update(float eltime) override;
    void Draw() override {}
    void SetEnabled(bool enabled) override { Blank::SetEnabled(enabled); }

    // 5 the gardener; a building's type its worker (a boy or a fairy); 136 a thief (given to the thief
    // manager); any other code a customer, who waits off the field. Each gets the next id.
    Pers* CreatePers(uint8_t code);
    static void SetCreationHook(CreationHook hook);
    // The object type of the character a creation code makes.
    static uint8_t TypeOf(uint8_t code);

    void AddBuyersQueCell(int32_t i, int32_t j);
    uint32_t GetBuyersQueCount() const { return uint32_t(mQueue.size()); }
    // Place index (kLastPlace the last); (-1, -1) when there is none.
    Corvane::IJ GetBuyersQueCell(uint16_t index) const;

    // The shop's goods changed: every waiting customer's dream is worked out again. No customer waits here.
    void RecalcBuyersObj() {}
    // With no customer counted, the next one comes in 10 seconds.
    void ScheduleNextBuyer()
    {
        if (mBuyersIn == 0)
            mNextBuyerTimer = 10.0f;
    }
    float GetNextBuyerTimer() const { return mNextBuyerTimer; }

    PersThiefManager* GetThiefManager() const { return mThieves.get(); }
    // Null when no character has the id.
    Pers* GetPersById(uint32_t id) const;
    // An active character other than except stands on the cell.
    bool IsCellOccupied(int32_t i, int32_t j, const Pers* except) const;
    const std::vector<std::unique_ptr<Pers>>& GetCharacters() const { return mCharacters; }
    void DrawExtra();

    // The next-customer timer, the customers let in, the turn flag, then the queue places.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    std::vector<std::unique_ptr<Pers>> mCharacters;
    std::unique_ptr<PersThiefManager> mThieves;
    std::vector<BuyersQue> mQueue;
    float mNextBuyerTimer = 0.0f;
    int32_t mBuyersIn = 0;
    uint8_t mTurn = 0;
    uint32_t mNextId = 0;
};

CORVANE_DECLARE_ACCESSOR(PersManager)

#pragma once
// Owns every character of the level in play: makes them by their creation codes, lets a customer in every
// five seconds while the shop has goods and room, updates the active ones and sorts them into drawing order,
// keeps the customers' queue places and the turn one customer at a time takes at the counter, and plays the
// teleport effect walkers show. It owns the thief manager too. Tests put their own characters in through
// the creation hook.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Blank.h"
#include "Game/SaveableObject.h"
#include "Util/IJ.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {
class ParticleDrawQueue;
class ParticleSystem;
} // namespace Corvane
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
    // A customer is let in at most this often.
    static constexpr float kLetInInterval = 5.0f;
    // Entities the manager asks: where customers come in, and the shop.
    static constexpr uint8_t kEntranceType = 2;
    static constexpr uint8_t kShopType = 17;
    // The draw passes the level's draw list gives the manager: the gardeners, then everyone else on foot,
    // then, after the storehouse, the fairies (they hover at its door and fly across it, and would vanish
    // behind it).
    static constexpr uint16_t kPassGardeners = 0;
    static constexpr uint16_t kPassOthers = 1;
    static constexpr uint16_t kPassFlyers = 2;

    PersManager();
    ~PersManager() override;

    using SaveableObject::Load;
    // Every character's Load, in creation order.
    void Load() override;
    void Init() override;
    // Lets a customer in every five seconds, updates the active characters, sorts them for drawing and
    // runs the teleport effects; always true.
    bool Update(float eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override { Blank::SetEnabled(enabled); }

    // 5 the gardener; a building's type its worker (a boy or a fairy); 136 a thief (given to the thief
    // manager); any other code a customer, who waits off the field until let in. Each gets the next id and
    // the next of the program's creation serials.
    Pers* CreatePers(uint8_t code);
    static void SetCreationHook(CreationHook hook);
    // The object type of the character a creation code makes.
    static uint8_t TypeOf(uint8_t code);
    // Characters made since the program started.
    static uint32_t GetCreationSerial();

    void AddBuyersQueCell(int32_t i, int32_t j);
    uint32_t GetBuyersQueCount() const { return uint32_t(mQueue.size()); }
    // Place index (kLastPlace the last); (-1, -1) when there is none.
    Corvane::IJ GetBuyersQueCell(uint16_t index) const;
    // The reserved byte of a place; an index outside the places is ignored and reads 0.
    void SetQueReserved(int32_t index, uint8_t value);
    uint8_t IsQueReserved(int32_t index) const;

    // One customer at a time walks to or stands at the counter.
    uint8_t GetBuyerTurn() const { return mTurn; }
    void SetBuyerTurn(uint8_t turn) { mTurn = turn; }
    int32_t GetBuyersIn() const { return mBuyersIn; }
    // A customer left by a signpost (never below 0).
    void BuyerLeft() { mBuyersIn = mBuyersIn > 0 ? mBuyersIn - 1 : 0; }
    float GetNextBuyerTimer() const { return mNextBuyerTimer; }

    // Gives the customer the next key and keeps him under it.
    void AddBuyer(Pers* customer);
    const std::map<uint16_t, Pers*>& GetBuyers() const { return mBuyersPersList; }
    // The shop's goods changed: every customer waiting unseen without goods wishes again.
    void RecalcBuyersObj();
    // Before the first customer is let in: the next update lets one in.
    void ScheduleNextBuyer();
    // The first active sleeper pausing on his way; his position is written to out when given.
    bool FindWaitingBuyer(Corvane::Vector2* out) const;

    PersThiefManager* GetThiefManager() const { return mThieves.get(); }
    // Null when no character has the id.
    Pers* GetPersById(uint32_t id) const;
    // An active character other than except stands on the cell.
    bool IsCellOccupied(int32_t i, int32_t j, const Pers* except) const;
    const std::vector<std::unique_ptr<Pers>>& GetCharacters() const { return mCharacters; }
    // The teleport effect at both ends of a jump.
    void ShowTeleport(int32_t i0, int32_t j0, int32_t i1, int32_t j1);
    Corvane::ParticleDrawQueue* GetTeleportQueue() const { return mTeleports.get(); }
    // The bubbles of every active character, over everything else.
    void DrawExtra();

    // The next-customer timer, the customers let in, the turn flag, then the queue places. A line read where
    // a building now stands was saved on the level as it was laid out before: the level's own places are
    // taken in its stead, each keeping whether a customer holds it.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;
    // Once the whole level is read: after a line was taken from the level, every customer waiting in it walks
    // to his place (he would wait for ever off it).
    void RejoinQueue();
    // Once the whole level is read: a helper saved at rest on the well's or a building's cell other than his
    // own place rested where the level was laid out otherwise before; he stands at the place the level now
    // gives him, so that he takes none of the presses meant for that object.
    void PlaceRestingHelpers();

private:
    // At most one customer: the next of the portrait queue the shop has a wish for, at the entrance.
    void ActivateNextBuyer();
    void SortForDrawing();

    std::vector<std::unique_ptr<Pers>> mCharacters;
    std::unique_ptr<PersThiefManager> mThieves;
    std::map<uint16_t, Pers*> mBuyersPersList; // also in mCharacters
    uint16_t mBuyerKey = 0;
    float mNextBuyerTimer = 0.0f;
    int32_t mBuyersIn = 0;
    std::vector<BuyersQue> mQueue;
    std::vector<Corvane::IJ> mLevelQueue; // the places as the level file gives them
    bool mQueueRetaken = false;
    uint8_t mTurn = 0;
    std::unique_ptr<Corvane::ParticleDrawQueue> mTeleports;
    Corvane::ParticleSystem* mTeleport = nullptr; // the particle manager's until the destructor
    uint32_t mNextId = 0;
};

CORVANE_DECLARE_ACCESSOR(PersManager)

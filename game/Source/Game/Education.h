#pragma once
// The tutorial of a level: tips read from the level's script, grouped so that each group tells one lesson.
// Each frame the level's rules (written here, by level number) choose the group and arm, advance or hide
// its tips as the player does what they ask; a tip counts down, then keeps its hint on screen, and a
// locked tip holds the game still until it is clicked away.

#include <cstdint>
#include <map>
#include <string>

#include "Blank.h"
#include "Game/EducationEvent.h"
#include "Game/SaveableObject.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

class Entity;

class Education : public Blank, public SaveableObject {
public:
    struct Group {
        Corvane::SafeVector<EducationEvent> events;
        uint32_t mILocal = 0;
        uint8_t finished = 0;
        bool IsFinished() const { return finished != 0 || events.empty(); }
    };
    static constexpr uint8_t kNoWindow = 16;
    static constexpr uint8_t kStorehouseWindow = 0;

    explicit Education(std::string script);
    ~Education() override;

    void Load() override;
    void Init() override {}
    bool Update(float) override;
    void Draw() override {}

    // The current tip is done: the next one of the group becomes current. False when the group is over
    // (its last tip stays current, unarmed; the locks clear and the hint hides).
    bool NextTip();
    // The current tip; null when the current group is missing or empty.
    EducationEvent* GetCurrentEvent();
    void SetTipsEnabled(bool enabled);
    bool IsTipsEnabled() const { return mEnabled != 0; }
    void StartCurrentEvent();
    void StartCurrentEventLocked();
    void HideTip();
    int32_t GetLocalIndex() const;
    int32_t GetGroupIndex() const { return mIGroup; }
    bool IsCurrentEventTimed();
    const std::string& GetScript() const { return mScript; }
    // Only a level's tutorial runs the levels' rules: the map shop's tips come and go on their own, and the
    // level last played (still the task's number on the map) must not move them.
    void SetLevelRules(bool on) { mLevelRules = on; }
    const std::map<int32_t, Group>& GetGroups() const { return mGroups; }
    // Group number -> group; null when the script has none of that number.
    Group* GetGroup(int32_t number);

    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    // The three locks a locked tip sets and clears together (the window manager sets and clears them too).
    static void SetLocks(bool on);
    static bool IsTimeLocked();

protected:
    // Level 3's thief lesson: a thief hiding in the bushes (tests answer through a fake).
    virtual bool ThiefInBush() const;
    // The level's money, its number and the window on screen.
    virtual uint32_t Money() const;
    virtual uint16_t LevelNumber() const;
    virtual uint8_t CurrentWindow() const;
    virtual Entity* EntityOfType(uint8_t type) const;

private:
    // What the rules read of the level's entities, looked up by type; a missing one is logged once and
    // reads as "nothing there".
    // Level 1's tip 3 and its storehouse lesson: the storehouse's cells hold goods.
    bool StorehouseHasGoods() const;
    // Level 1's tip 3: the shop's shelves hold goods.
    bool ShopHasGoods() const;
    // Level 21's storehouse lesson: the storehouse window shows its buy page. The tip asks the player to
    // open it; the window always opens on its sale page, so that page could only end the tip unseen.
    bool StorehouseOnBuyPage() const;
    // Level 3's rope lesson: a bought rope column runs through the field's cell.
    bool RopePieceAt(int32_t i, int32_t j) const;
    // Level 1's tip 4: the customers let into the level and not gone yet (none without a character manager).
    uint32_t CustomerCount() const;
    // Level 8's tip: a sleeper pausing on his way to the counter, and where he stands.
    bool FindWaitingBuyer(Corvane::Vector2& position) const;
    void RunRules();
    // Sets the group; true when its rule may go on (the group runs and no locked tip holds the game).
    bool EnterGroup(int32_t group);
    Entity* NeedEntity(uint8_t type, const char* rule) const;
    void SetLocal(uint32_t index);
    void RuleLevel1();
    void RuleLevel1Storehouse();
    void RuleLevel2();
    void RuleLevel3();
    void RuleLevel4();
    void RuleLevel8();
    void RuleLevel21Storehouse();
    void CloseGroup(Group& group);

    std::map<int32_t, Group> mGroups;
    int32_t mIGroup = 0;
    std::string mScript;
    uint8_t mReserved1 = 0; // kept in the record as the format has them
    uint8_t mEnabled = 1;
    uint8_t mReserved2 = 0;
    // The well's task count seen in the previous frame by level 2's rule (255: none yet).
    uint8_t mLastWellCount = 255;
    // The tip was hidden since this frame's rules began.
    bool mHidden = false;
    bool mLevelRules = true;
    // Rules already told of a missing entity (logged once each).
    mutable std::map<std::string, bool> mMissingReported;
};

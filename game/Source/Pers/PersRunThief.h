#pragma once
// The thief: started from a bush at the level clock's scheduled times, he hides, shakes the bush, looks
// about and then roams from one theft target to the next, robbing each of one unit of what it holds at the
// end of his stealing. He never leaves by himself: only quick clicks that close the cage around him faster
// than it opens catch him, and a caught thief drops a loot bag and is off the field until started again.

#include <cstdint>
#include <memory>

#include "Pers/PersRun.h"

class Entity;
class ThiefCage;

class PersRunThief : public PersRun {
public:
    static constexpr const char* kSetFile = "thieflist.lua";
    // The achievement a catch advances.
    static constexpr uint32_t kCatchAchievement = 2;
    // A pick sends the walker to the target with this action plus the side.
    static constexpr uint8_t kSendAction = 50;

    PersRunThief();
    ~PersRunThief() override;

    // Hidden in his bush until his first walk: nothing to hover.
    bool HitTest(const Corvane::Vector2& point) override;
    // Closes the cage a little; interrupts a theft; catches him when the cage shuts.
    bool OnClick() override;
    // The thief's set, standing, and his cage.
    void Load() override;
    void Init() override;
    // In or out of play, the cage open and the thief hidden.
    void SetActive(bool active) override;
    // What follows each of his animations.
    bool EndAnimation() override;
    // The cage opens with time, then the walk; always true.
    bool Update(float dt) override;
    // The cage's back, the thief, the cage's front.
    void Draw() override;
    // Arrived: steals when there is something and nobody else steals on the cell, else moves on.
    void EndPathAnimation(int32_t i, int32_t j) override;

    uint8_t IsUnclickable() const { return mUnclickable; }
    uint8_t GetSide() const { return mSide; }
    ThiefCage& GetCage() { return *mCage; }
    // The name of the animation playing ("" without a state).
    const std::string& GetCurrentAnimation() const;
    bool IsStealing() const;

    // The walker's record, then the hidden flag, the target's side and the cage's frame.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    // Picks a target and walks there; stands when there is none or no route.
    void GoToNextTarget();
    void Catch();

    uint8_t mUnclickable = 1;
    uint8_t mSide = 0;
    std::unique_ptr<ThiefCage> mCage;
    // How deep GoToNextTarget is nested: a target reached at once (his own start place) picks anew within
    // the same call, and a field of nothing but such targets must not recurse for ever.
    uint32_t mPickDepth = 0;
};

#pragma once
// A picture of scenery on the level map that appears or goes as levels are completed, with the way it
// blinks, wipes or fades while it changes, and the scenery animation (mill, wheel, animals) it switches.

#include <cstdint>

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class LuaObject;
}

class MapItem {
public:
    enum Effect : uint16_t { kBlink = 0, kWipe = 1, kFade = 2 };
    enum Scenery : uint16_t { kNoScenery = 0, kMill = 2, kWheel = 3, kWheelAtRest = 4, kAnimals = 5 };

    MapItem() = default;
    virtual ~MapItem() = default;

    // "Effect", "TimeEffect", "Pos", "Draw", "AddFunctional", "Z"; a missing or mistyped key keeps its default.
    virtual void Load(const Corvane::LuaObject& table);

    // Showing starts a transition; hiding is immediate.
    void SetShown(uint8_t on);
    // From rest this starts a transition either way; during one it ends it.
    void Toggle();
    void Update(float dt);
    // Ends the transition at once (a state restored from the player's progress shows no change).
    void EndTransition() { mInTransition = 0; }

    bool IsDrawn() const { return mShown || mInTransition; }
    // The colour the picture is drawn with at this moment of its transition.
    Corvane::Colour GetColour() const;
    // Draws frame mIndex of the item pictures with the effect; the colour it used.
    Corvane::Colour Draw(Corvane::AnimatedSprite& icons) const;

    uint16_t GetEffect() const { return mEffect; }
    uint8_t IsInTransition() const { return mInTransition; }
    float GetElapsed() const { return mElapsed; }
    float GetTimeEffect() const { return mTimeEffect; }
    const Corvane::Vector2& GetPos() const { return mPos; }
    uint8_t IsShown() const { return mShown; }
    uint16_t GetIndex() const { return mIndex; }
    void SetIndex(uint16_t index) { mIndex = index; }
    uint16_t GetAddFunctional() const { return mAddFunctional; }
    float GetZ() const { return mZ; }

private:
    uint16_t mEffect = kBlink;
    uint8_t mInTransition = 0;
    float mElapsed = 0.0f;
    float mTimeEffect = 1.5707964f;
    Corvane::Vector2 mPos;
    uint8_t mShown = 0;
    uint16_t mIndex = 0;
    uint16_t mAddFunctional = kNoScenery;
    float mZ = 0.0f;
};

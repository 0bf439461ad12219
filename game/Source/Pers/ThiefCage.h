#pragma once
// The cage around a thief that the player's clicks close: each accepted click closes it by 0.7 of a frame,
// it opens again by a frame a second, and a thief is caught once it passes its last frame. Its look (three
// pairs of back and front pictures) follows the cage's upgrade level.

#include <cstdint>

#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
}

class ThiefCage {
public:
    // The cost record whose upgrade level picks the cage's look.
    static constexpr uint8_t kCostId = 138;
    static constexpr uint16_t kLevels = 3;
    static constexpr float kClickFrames = 0.7f;
    // How many frames the cage counts when its pictures are missing, so that one click never catches.
    static constexpr uint16_t kFallbackFrames = 5;

    ThiefCage();
    ~ThiefCage();
    ThiefCage(const ThiefCage&) = delete;
    ThiefCage& operator=(const ThiefCage&) = delete;

    // "Cell1".."Cell3" and "BackCell1".."BackCell3" of "thieflist.lua".
    void Load();
    // Open, with the look of the current upgrade level (0 to 2; a higher one draws the last).
    void Reset();
    // Closes the cage further; true once it is shut.
    bool AddFrames(float frames);
    // Opens it by the seconds passed, never below open.
    void Decay(float seconds);
    void DrawBack(const Corvane::Vector2& position);
    void DrawFront(const Corvane::Vector2& position);

    float GetFrame() const { return mFrame; }
    // A saved frame; false (nothing changed) outside 0 to the frame count.
    bool SetFrame(float frame);
    uint16_t GetLevel() const { return mLevel; }
    // Frames of the current look: the front picture's count.
    uint16_t GetFrameCount() const;

private:
    void Draw(Corvane::SafeVector<Corvane::AnimatedSprite*>& sprites, const Corvane::Vector2& position);
    void Release();

    Corvane::SafeVector<Corvane::AnimatedSprite*> mFront; // the sprite manager's, given back with this
    Corvane::SafeVector<Corvane::AnimatedSprite*> mBack;
    float mFrame = 0.0f;
    uint16_t mLevel = 0;
};

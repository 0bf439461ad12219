#pragma once
// The portraits of the customers who come next, in the level's order (which repeats), in the top-left
// corner of a level: when the next customer sets off for the shop the portraits slide on by one, the front
// one rising, growing and fading away while a new one fades in at the back. Pointing at a portrait shows
// that customer's hint. The panel owns it; the level fills it; the character manager moves it on.

#include <cstdint>
#include <vector>

#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
}

class GamePanelPers {
public:
    // Customer codes start here; a portrait's kind (its frame) is its code less this.
    static constexpr uint8_t kFirstCode = 139;
    static constexpr uint32_t kPortraits = 4;
    static constexpr float kSlideTime = 0.5f;
    // Half the side of the square around a portrait that shows its hint.
    static constexpr float kHintReach = 18.0f;

    struct Portrait {
        uint16_t kind = 0;
        Corvane::Vector2 position;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };
    struct Slot {
        Corvane::Vector2 position;
        float scale;
    };
    static const Slot kSlots[kPortraits + 1];

    GamePanelPers();

    // The portraits' picture, "PersPanelAnimSprite" of the panel's layout.
    void LoadSprite();
    // At rest, from the first customer.
    void Init();
    void ClearQueue();
    // A customer of the level's list, in order; the fourth lays the portraits out.
    void AddCustomer(uint8_t code);
    const std::vector<uint32_t>& GetQueue() const { return mQueue; }
    // The code of the customer that must come next; 0 without a line-up.
    uint8_t GetCurrentCode() const;
    // That customer has set off: the portraits slide on (once; a second call during a slide does nothing).
    void SetSkipFlag() { mMoving = 1; }
    bool IsMoving() const { return mMoving != 0; }
    uint32_t GetStart() const { return mStart; }
    float GetFade() const { return mFade; }
    const Portrait& GetPortrait(uint32_t k) const { return mPortraits[k]; }
    bool Update(float eltime);
    void Draw();

private:
    // The hint of the portrait under the pointer.
    void AskForHint();
    // Portrait k stands on slot k + 1, showing the (start + k)-th customer.
    void LayOut();

    Corvane::AnimatedSprite* mSprite = nullptr; // the sprite manager's
    std::vector<uint32_t> mQueue;
    uint32_t mStart = 0;
    Portrait mPortraits[kPortraits];
    uint8_t mMoving = 0;
    float mTimer = 0.0f;
    float mFade = 1.0f;
    // The slot whose hint was asked for last (0: none yet).
    uint32_t mHintSlot = 0;
    uint8_t mShortQueueReported = 0;
};

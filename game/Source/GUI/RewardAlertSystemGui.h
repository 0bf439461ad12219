#pragma once
// The pop-up that announces newly won achievements (window 7): a queue of ids waiting to be shown, the
// achievement's picture dropping in with a bounce above a small window with its description and OK. The
// window manager lets it look for new rewards every frame; it opens only while no other window is shown,
// so that it never takes another window's place. The queue travels with a saved level.

#include <cstdint>
#include <deque>
#include <vector>

#include "Blank.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class GuiContainer;
class ParticleSystem;
}
class SaveReader;
class SaveWriter;

class RewardAlertSystemGui : public Blank {
public:
    // When the picture is settled and the window is opaque, OK is taken (seconds after a reward began).
    static constexpr float kPictureX = 510.0f;
    static constexpr float kBounceEnd = -5.9f;
    static constexpr uint32_t kLevelsAchievement = 6; // counted, never announced
    static constexpr uint32_t kAllGoldAchievement = 12; // re-dresses the main menu once announced

    RewardAlertSystemGui() = default;
    ~RewardAlertSystemGui() override = default;

    // The window "RewardGui", the pictures "Rewards", the two effects.
    void Load() override;
    // A fresh queue of every reward won and not yet announced.
    void Init() override;
    // False when switched off or once the last reward has gone.
    bool Update(float dt) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // Each frame: new rewards are queued, and the window opens when rewards wait and no window is shown.
    void CheckRewards();
    // Queues an id once; the first in an empty queue starts showing.
    void AddReward(uint32_t id);
    // Every achievement won and not announced, in ascending id order (never the levels' one).
    void QueueNewRewards();
    // Starts the current reward's fly-in afresh.
    void ShowNextReward();

    // The queue as saved: a count, then the ids from the newest to the current one.
    void Save(SaveWriter& writer) const;
    // False, the queue unchanged, when the block does not read whole. Ids no achievement has, and repeats,
    // are left out with a log line.
    bool Load(SaveReader& reader);

    // The queue from the newest to the one shown now (the last).
    std::vector<uint32_t> GetQueue() const { return {mQueue.begin(), mQueue.end()}; }
    bool IsShowing() const { return mShowing != 0; }
    float GetElapsed() const { return mElapsed; }
    float GetWindowAlpha() const { return mWindowAlpha; }
    const Corvane::Vector2& GetPicturePos() const { return mPicturePos; }
    float GetPictureScale() const { return mPictureScale; }
    Corvane::GuiContainer* GetWindowGui() const { return mWindow; }

private:
    // The reward shown has gone: announced, off the queue, the next one or the window closed.
    bool FinishReward();

    Corvane::GuiContainer* mWindow = nullptr;       // the GUI manager's
    Corvane::AnimatedSprite* mPictures = nullptr;   // the sprite manager's
    Corvane::ParticleSystem* mBurst = nullptr;      // the particle manager's, as is the glow
    Corvane::ParticleSystem* mFrameGlow = nullptr;
    Corvane::Vector2 mPicturePos;
    Corvane::Vector2 mWindowHome;
    float mPictureAlpha = 0.0f;
    float mWindowAlpha = 0.0f;
    float mPictureScale = 0.0f;
    float mBouncePhase = 0.0f;
    float mElapsed = 0.0f;
    std::deque<uint32_t> mQueue; // the newest at the front, the one shown at the back
    uint8_t mEnabled = 0;
    uint8_t mShowing = 0;
    uint8_t mWindowSoundPlayed = 0;
};

/*
 * Announces won achievements one at a time from a deque: AddReward pushes ids at the front, and
 * the reward shown is the back one, which FinishReward pops. CheckRewards, run every frame, queues
 * newly won rewards and opens window 7 when the screen is free. Update then has two phases. While
 * mShowing is set, the picture fades, grows and swings into place, then the window fades in; OK on
 * the opaque window clears mShowing. The window and picture then fly up and fade out, and
 * FinishReward marks the reward announced and starts the next one or closes the window.
 */
#include "GUI/RewardAlertSystemGui.h"

#include <algorithm>
#include <cmath>

#include "Game/GamePanel.h"
#include "GameSound.h"
#include "GUI/AchievementSystem.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using Corvane::LogWrite;

namespace {

constexpr const char* kLayoutFile = "RewardSystem.lua";
constexpr uint8_t kRewardWindow = 7;
// Main's current-window value when no window is up; used both for the free-screen test and for
// closing.
constexpr uint8_t kNoWindow = 16;
constexpr uint16_t kClipScreen = 3;
constexpr float kPictureStartY = 590.0f;
// The picture swings about this height with this reach: up to 55, down to 555, settling near 398.
constexpr float kSwingMiddle = 305.0f;
constexpr float kSwingReach = 250.0f;
// Units per second that the window and picture rise during the fly-away; at a 0.016 s frame that
// is 48 per frame.
constexpr float kFlyAwaySpeed = 3000.0f;

AchievementSystem* Achievements() { return AchievementSystem::GetSingletonPtr(); }

} // namespace

void RewardAlertSystemGui::Load()
{
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    if (gui)
        mWindow = gui->CreateContainer(kLayoutFile, "RewardGui");
    if (!mWindow)
        LogWrite("RewardAlertSystemGui: %s has no window RewardGui; rewards are counted but not shown", kLayoutFile);
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        mPictures = sprites->LoadAnimatedSprite(kLayoutFile, "Rewards");
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr()) {
        mBurst = particles->Create("ShowRewards.particle", "ShowRewards");
        mFrameGlow = particles->Create("ShowRewardsFrame.particle", "ShowRewardsFrame");
    }
    if (mWindow)
        mWindowHome = mWindow->GetAlignPoint();
}

void RewardAlertSystemGui::Init()
{
    // The queue is rebuilt from the achievement state. ShowNextReward runs even on an empty queue,
    // to reset the animation and hide the window.
    mQueue.clear();
    QueueNewRewards();
    ShowNextReward();
}

void RewardAlertSystemGui::SetEnabled(bool enabled)
{
    // Update and Draw do nothing while this is 0.
    mEnabled = enabled ? 1 : 0;
    Blank::SetEnabled(enabled);
    if (mWindow)
        mWindow->SetDisabled(!enabled);
    if (enabled) {
        // Cleared only here and not in ShowNextReward, so the window sound plays only for the
        // first reward of a showing.
        mWindowSoundPlayed = 0;
        GamePanel::HoldUnderWindow(true);
    }
}

void RewardAlertSystemGui::CheckRewards()
{
    AchievementSystem* achievements = Achievements();
    if (achievements && achievements->IsChanged()) {
        QueueNewRewards();
        // Cleared after queuing, so the full scan runs only when something changed.
        achievements->ResetChanged();
    }
    // Rewards wait for the screen to be free: another window keeps its place, and the pop-up follows it; a
    // clip plays to its end (its subtitles must not be covered), and the pop-up shows over what follows.
    Main* main = Main::GetSingletonPtr();
    // The window does not open while another window is up or while a clip screen is playing.
    if (!mQueue.empty() && main && main->GetCurrentWindow() == kNoWindow && main->GetCurrent() != kClipScreen)
        main->ShowWindow(kRewardWindow);
}

void RewardAlertSystemGui::AddReward(uint32_t id)
{
    if (std::find(mQueue.begin(), mQueue.end(), id) != mQueue.end())
        return;
    // The first id in an empty queue is also the back one, so it starts showing at once. Later ids
    // wait in front of it. For example, showing [5] and adding 9 gives [9, 5], and 5 stays on
    // screen.
    mQueue.push_front(id);
    if (mQueue.size() == 1)
        ShowNextReward();
}

void RewardAlertSystemGui::QueueNewRewards()
{
    const AchievementSystem* achievements = Achievements();
    if (!achievements)
        return;
    for (const auto& [id, record] : achievements->GetAchievementsData())
        if (id != kLevelsAchievement && record->IsWon() && !record->IsAnnounced())
            AddReward(id);
}

void RewardAlertSystemGui::ShowNextReward()
{
    // All the fly-in state starts from zero for whichever reward is at the back.
    mElapsed = 0.0f;
    mPictureAlpha = 0.0f;
    mWindowAlpha = 0.0f;
    mShowing = 1;
    mPictureScale = 0.0f;
    mBouncePhase = 0.0f;
    mPicturePos = Corvane::Vector2(kPictureX, kPictureStartY);
    if (mWindow) {
        mWindow->SetAlpha(0.0f);
        mWindow->UpdatePos(mWindowHome);
    }
    for (Corvane::ParticleSystem* effect : {mBurst, mFrameGlow})
        if (effect) {
            effect->SetActive(false);
            effect->Start();
        }
    if (mQueue.empty())
        return;
    const AchievementSystem* achievements = Achievements();
    const AchievementRecord* record = achievements ? achievements->GetAchievement(mQueue.back()) : nullptr;
    if (!record) {
        // With no record the animation still runs, and the description keeps its earlier text.
        LogWrite("RewardAlertSystemGui: no achievement %u to show", mQueue.back());
        return;
    }
    if (auto* text = mWindow ? dynamic_cast<Corvane::GuiText*>(mWindow->GetByName("REWARD_DESCRIPTION_TEXT")) : nullptr)
        text->SetCaption(record->GetDescription());
}

bool RewardAlertSystemGui::FinishReward()
{
    mWindowAlpha = 0.0f;
    // Only called from Update after it has checked that the queue is not empty.
    const uint32_t id = mQueue.back();
    if (AchievementSystem* achievements = Achievements())
        if (AchievementRecord* record = achievements->GetAchievement(id))
            record->SetAnnounced(true);
    Main* main = Main::GetSingletonPtr();
    if (id == kAllGoldAchievement && main)
        if (Blank* menu = main->GetByName("MainMenu"))
            menu->Init();
    // The reward is marked announced before it is popped, so later scans in CheckRewards do not
    // queue it again.
    mQueue.pop_back();
    ShowNextReward();
    if (!mQueue.empty()) {
        // The OK of the one before woke the level's panel; the next pop-up holds it asleep again.
        GamePanel::HoldUnderWindow(true);
        return true;
    }
    if (main)
        main->ShowWindow(kNoWindow);
    return false;
}

bool RewardAlertSystemGui::Update(float dt)
{
    if (!mEnabled)
        return false;
    if (mQueue.empty())
        return true;
    if (mShowing) {
        mElapsed += dt;
        // The picture becomes opaque after about 1.43 s (1 / 0.7) and reaches full size after 1 s.
        mPictureAlpha = std::min(1.0f, mPictureAlpha + 0.7f * dt);
        mPictureScale = std::min(1.0f, mPictureScale + dt);
        if (mElapsed < 1.0f) {
            // The phase falls by 6 per second from 0 and is clamped at kBounceEnd after about 0.98
            // s. On the way, y passes 55 at −π/2 and 555 at −3π/2.
            mBouncePhase -= 6.0f * dt;
            if (mBouncePhase < kBounceEnd) {
                mBouncePhase = kBounceEnd;
                PlayGameSound("add_reward");
            }
        } else {
            mBouncePhase = kBounceEnd;
            for (Corvane::ParticleSystem* effect : {mBurst, mFrameGlow})
                if (effect)
                    effect->Update(dt);
        }
        mPicturePos.y = kSwingMiddle + kSwingReach * std::sin(mBouncePhase);
        // From 1.5 s the window fades in at 0.8 per second, reaching exactly 1 at about 2.75 s;
        // only then is OK accepted.
        if (mElapsed > 1.5f) {
            if (!mWindowSoundPlayed) {
                PlayGameSound("show_reward_window");
                mWindowSoundPlayed = 1;
            }
            mWindowAlpha = std::min(1.0f, mWindowAlpha + 0.8f * dt);
        }
    } else {
        for (Corvane::ParticleSystem* effect : {mBurst, mFrameGlow})
            if (effect)
                effect->SetActive(false);
        const float rise = kFlyAwaySpeed * dt;
        if (mWindow)
            mWindow->UpdatePos(mWindow->GetAlignPoint() - Corvane::Vector2(0.0f, rise));
        mPicturePos.y -= rise;
        // Unlike the picture's alpha, this one may go negative, and the test below depends on
        // that. Starting from 1, it drops below 0 after just over 0.25 s.
        mWindowAlpha -= 4.0f * dt;
        mPictureAlpha = std::max(0.0f, mPictureAlpha - 4.0f * dt);
        // False means the last reward has gone and the window is closed, so Update returns false.
        if (mWindowAlpha < 0.0f && !FinishReward())
            return false;
    }
    if (mWindow) {
        mWindow->SetAlpha(mWindowAlpha);
        mWindow->Update();
    }
    if (mPictures)
        mPictures->SetColour(1.0f, 1.0f, 1.0f, mPictureAlpha);
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    const Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // OK counts only during the showing phase and only once the window is fully opaque.
    if (pressed && mShowing && mWindowAlpha == 1.0f && pressed->GetName() == "REWARD_OK_BUTTON") {
        PlayGameSound("click_button");
        mShowing = 0;
        GamePanel::HoldUnderWindow(false);
    }
    return true;
}

void RewardAlertSystemGui::Draw()
{
    if (!mEnabled)
        return;
    // The glow is drawn under the window. While a reward waits, the burst and the glow are drawn
    // over the window, and the picture is drawn on top of them.
    if (mFrameGlow)
        mFrameGlow->Draw();
    if (mWindow)
        mWindow->Draw();
    if (mQueue.empty())
        return;
    if (mBurst)
        mBurst->Draw();
    if (mFrameGlow)
        mFrameGlow->Draw();
    // The picture's frame is the achievement id, capped so it fits a uint16.
    if (mPictures)
        mPictures->DrawFrameRotated(uint16_t(std::min<uint32_t>(mQueue.back(), 0xFFFF)), mPicturePos.x, mPicturePos.y,
                                    mPictureScale, mPictureScale, 0.0f, 0.0f, 0.0f);
}

void RewardAlertSystemGui::Save(SaveWriter& writer) const
{
    // Written from front to back, newest first and the current reward last; Load's push_back keeps
    // that order.
    writer.U32(uint32_t(mQueue.size()));
    for (uint32_t id : mQueue)
        writer.U32(id);
}

bool RewardAlertSystemGui::Load(SaveReader& reader)
{
    const uint32_t count = reader.U32();
    // A count the reader cannot back with four bytes per id returns false before the vector is
    // sized, and the queue is left unchanged.
    if (!reader.CanHold(count, 4))
        return false;
    std::vector<uint32_t> ids(count);
    for (uint32_t& id : ids)
        id = reader.U32();
    if (reader.Failed())
        return false;
    const AchievementSystem* achievements = Achievements();
    const size_t defined = achievements ? achievements->GetAchievementsData().size() : 0;
    // An oversized count is only logged; the checks below drop unknown ids and repeats.
    if (count > defined)
        LogWrite("RewardAlertSystemGui: a saved queue of %u rewards, more than the %zu achievements", count, defined);
    mQueue.clear();
    for (uint32_t id : ids) {
        if (!achievements || !achievements->GetAchievement(id))
            LogWrite("RewardAlertSystemGui: the saved queue names no achievement %u; left out", id);
        else if (std::find(mQueue.begin(), mQueue.end(), id) != mQueue.end())
            LogWrite("RewardAlertSystemGui: the saved queue names achievement %u twice; shown once", id);
        else
            mQueue.push_back(id);
    }
    // Starts the fly-in for the loaded queue's back reward.
    if (!mQueue.empty())
        ShowNextReward();
    return true;
}

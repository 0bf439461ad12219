#pragma once
// The title screen (screen 2): a garden scene that moves (the swaying girl who blinks, a mill wheel the
// mouse can spin, a thief sneaking by, leaves in the wind, butterflies), the button box, the greeting with
// the player's name and the link to the list of players, the optional logo, and the shelf that reveals a
// reward for every won achievement once. Until a player exists it asks for a name.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "Blank.h"
#include "GUI/FlyingCreatureList.h"
#include "GUI/Leaves.h"
#include "GUI/MenuLogo.h"
#include "GUI/RewardShelfEntry.h"
#include "GUI/RewardShelfItem.h"
#include "GUI/TextLabel.h"
#include "Util/AniMeshContainer.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class GuiContainer;
class Mesh;
class ParticleSystem;
class Sprite;
} // namespace Corvane

class MainMenu : public Blank {
public:
    static constexpr uint8_t kNoWindow = 16;
    static constexpr float kMillIdleSpeed = 0.4f;
    // However fast the mouse spins the wheel: a faster wheel is a blur and only risks overflowing.
    static constexpr float kMillMaxSpeed = 40.0f;
    static constexpr float kThiefPeriod = 10.0f;
    // The branch shakes when the mouse moves over this rectangle.
    static constexpr float kBranchLeft = 900.0f, kBranchTop = 520.0f, kBranchRight = 1000.0f, kBranchBottom = 620.0f;

    // Seeds the random source with the calendar time, once.
    MainMenu();
    ~MainMenu() override;

    // Every picture and table of the screen, the shelf, then the players' list (on the loading thread).
    void Load() override;
    // The music, the buttons on, the shelf rebuilt from the won achievements, the all-gold achievement.
    void Init() override;
    // False in the frame in which play switched the screen.
    bool Update(float dt) override;
    void Draw() override;
    // Off with the screen, the buttons too, however the game left the menu.
    void SetEnabled(bool enabled) override;

    Corvane::GuiContainer* GetMenuBox() const { return mMenuBox; }
    // Where the user link takes clicks, in game coordinates.
    const Corvane::Rect& GetUserLinkArea() const { return mUserLink.GetRect(); }
    TextLabel& GetUserLink() { return mUserLink; }

    float GetMillAngle() const { return mMillAngle; }
    float GetMillSpeed() const { return mMillSpeed; }
    uint16_t GetEyeFrame() const { return mEyeFrame; }
    float GetClock() const { return mClock; }
    bool IsThiefShown() const { return mThiefShown != 0; }
    Leaves& GetBranch() { return mBranch; }
    FlyingCreatureList& GetFlock() { return mFlock; }
    MenuLogo& GetLogo() { return mLogo; }
    Corvane::Mesh* GetSkirt() const { return mSkirt; }
    Corvane::Mesh* GetApron() const { return mApron; }
    Corvane::Mesh* GetBody() const { return mBody; }
    const std::map<uint32_t, RewardShelfEntry>& GetShelf() const { return mShelf; }
    const Corvane::SafeVector<RewardShelfItem*>& GetWonItems() const { return mWonItems; }

    // The eye frame at tenth n of the screen clock's blink cycle: a blink of three tenths every 4.3 s.
    static uint16_t EyeFrameAt(float clock);
    // One relax step of the wheel's speed towards the idle speed: quick when far from it, never past it.
    static float RelaxMill(float speed, float dt);
    enum SwayPart { kSkirt = 0, kApron = 1, kBody = 2 };
    // Grid point (i, j) of a part of the girl at the screen clock: its rest place moved by the sway tables.
    static Corvane::Vector2 Sway(SwayPart part, uint16_t i, uint16_t j, const Corvane::Vector2& rest, float clock);
    // One frame of the shelf's previews (the places whose reward is not shown yet).
    static void UpdatePreviews(std::map<uint32_t, RewardShelfEntry>& shelf, const Corvane::Vector2& mouse, float dt);
    // Whether every level's result is gold (an empty list is).
    static bool AllGold();

private:
    void LoadGirl();
    void LoadUserLink();
    void LoadShelf();
    void RebuildShelf();
    void UpdateShelf(float dt);
    void DrawShelf();
    void RevealEnded(uint32_t id);
    void UpdateGirl(float dt);
    void UpdateMill(float dt, bool noWindow);
    // Update's result when a menu button was pressed (false: the screen changed), else kNoButton.
    static constexpr int kNoButton = -1;
    int UpdateButtons();

    Corvane::Sprite* mBackground = nullptr; // sprites, meshes, effects and the box are the engine managers'
    Corvane::AnimatedSprite* mSky = nullptr;
    Corvane::GuiContainer* mMenuBox = nullptr;
    Leaves mBranch;
    Leaves mTree;
    std::array<Corvane::Sprite*, 4> mCovers{}; // left, right, bottom left, bottom right
    Corvane::Mesh* mSkirt = nullptr;
    Corvane::Mesh* mApron = nullptr;
    Corvane::Sprite* mHead = nullptr;
    Leaves mHair;
    Corvane::AnimatedSprite* mTail1 = nullptr;
    Corvane::AnimatedSprite* mTail2 = nullptr;
    Corvane::Sprite* mFlower = nullptr;
    Corvane::Mesh* mBody = nullptr;
    Corvane::AnimatedSprite* mEyes = nullptr;
    Corvane::Sprite* mMill = nullptr;
    float mMillAngle = 0.0f;
    float mMillSpeed = kMillIdleSpeed;
    float mMillDragGain = 1.0f;
    AniMeshContainer mThief;
    uint8_t mThiefShown = 1;
    uint8_t mThiefStopAfterCycle = 0;
    float mThiefTimer = 0.0f;
    FlyingCreatureList mFlock;
    uint16_t mEyeFrame = 0;
    Corvane::AnimatedSprite* mRewards = nullptr;
    Corvane::SafeVector<RewardShelfItem*> mWonItems; // owned
    std::map<uint32_t, RewardShelfEntry> mShelf;
    Corvane::ParticleSystem* mSparkle = nullptr;
    float mSparkleTimer = 0.0f;
    float mSparklePeriod = 5.0f;
    TextLabel mUserLink;
    MenuLogo mLogo;

    // The girl's meshes at rest, by grid point; the sway is added to these.
    std::array<std::array<Corvane::Vector2, 4>, 4> mSkirtRest{};
    std::array<std::array<Corvane::Vector2, 4>, 4> mApronRest{};
    std::array<std::array<Corvane::Vector2, 4>, 4> mBodyRest{};
    float mClock = 0.0f;
    std::u16string mGreeting;
    Corvane::Vector2 mMouse;
    Corvane::Vector2 mPreviousMouse;
};

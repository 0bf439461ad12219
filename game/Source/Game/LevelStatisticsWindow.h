#pragma once
// The end of a won level (window 2): it reveals one after another the level's number, the time played,
// the bonus, a cup for the medal, the medal's extra points counted into the bonus, the best time with who
// holds it, and a clickable line with the achievements won in the level. It records the best time as it
// opens. OK first shows everything at once, then leaves: the bonus goes to the player's money, the level
// is recorded as won and the map shows (after the last level, the closing clip plays instead).

#include <cstdint>
#include <memory>
#include <string>

#include "Blank.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"
#include "GUI/TextLabel.h"

namespace Corvane {
class ParticleSystem;
class Text;
} // namespace Corvane
class AniMeshContainer;
class GameWindow;
class LevelTaskInfo;

class LevelStatisticsWindow : public Blank {
public:
    static constexpr const char* kLayout = "LevelStatistics.lua";
    // The window's own medal order.
    enum Medal : uint32_t { kNoMedal = 0, kGold = 1, kSilver = 2 };
    static constexpr uint16_t kLastLevel = 67;
    static constexpr uint32_t kFinaleClip = 6;

    LevelStatisticsWindow();
    ~LevelStatisticsWindow() override;

    void Load() override;
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;
    void SetEnabled(bool on) override;

    void SetLevelNumber(uint32_t n);
    void SetLevelTime(uint32_t minutes, uint32_t seconds);
    void SetBestTime(uint32_t minutes, uint32_t seconds);
    void SetName(const std::u16string& name);
    void SetMedal(uint32_t index);
    void SetScore(uint32_t n) { mScore = float(n); }
    uint32_t GetScore() const { return uint32_t(mScore); }
    void SetExtraPoints(uint32_t n);
    void SetAchievementCount(uint32_t n);
    void Reset();
    void ShowAll();

    // What tests look at.
    GameWindow* GetWindowGui() const { return mWindow; }
    uint32_t GetMedal() const { return mMedal; }
    uint32_t GetTarget() const { return mTarget; }
    float GetRemaining() const { return mRemaining; }
    bool IsExtraShown() const { return mExtraShown != 0; }
    bool IsCountingDone() const { return mCountingDone != 0; }
    bool IsSkipped() const { return mSkipped != 0; }
    uint32_t GetLevelMinutes() const { return mLevelTime[0]; }
    uint32_t GetLevelSeconds() const { return mLevelTime[1]; }
    uint32_t GetBestMinutes() const { return mBestTime[0]; }
    uint32_t GetBestSeconds() const { return mBestTime[1]; }
    const std::u16string& GetName() const { return mName; }
    const TextLabel& GetLinkLabel() const { return mLink; }
    AniMeshContainer* GetCup(uint32_t index) const;
    Corvane::ParticleSystem* GetCupParticle() const { return mCupParticle; }

    // The whole seconds played as the panel's clock shows them: total minutes (past the hour too) and seconds.
    static void SplitTime(float played, uint32_t& minutes, uint32_t& seconds);
    // The medal in the window's order and its extra points for a level won in `seconds`.
    static uint32_t MedalFor(uint32_t seconds, const LevelTaskInfo& task);

private:
    void RewindCup();
    void Leave();
    void LeaveForFinale();
    // What OK and the achievements line both do before the next screen: the bonus, the won level, the map.
    void RecordWin();
    static void SaveProgress(uint32_t level);
    uint32_t WonCount() const;

    GameWindow* mWindow = nullptr; // the GUI manager's once added
    Corvane::SafeVector<AniMeshContainer*> mCups;
    Corvane::SafeVector<Corvane::ParticleSystem*> mCupParticles; // the particle manager's, as all below
    Corvane::ParticleSystem* mCupParticle = nullptr;
    Corvane::ParticleSystem* mStatistics[4] = {};
    Corvane::ParticleSystem* mTape = nullptr;
    Corvane::ParticleSystem* mExtraParticle = nullptr;
    uint8_t mExtraShown = 0;
    std::unique_ptr<Corvane::Text> mExtraText;
    TextLabel mLink;
    Corvane::Rect mLinkRect;
    std::string mLinkFontName;
    uint32_t mLevelNumber = 0;
    float mScore = 0.0f;
    uint32_t mTarget = 0;
    float mRemaining = 0.0f;
    float mRate = 0.0f;
    Corvane::SafeVector<uint32_t> mLevelTime;
    Corvane::SafeVector<uint32_t> mBestTime;
    uint32_t mMedal = kNoMedal;
    uint32_t mAchievementsShown = 0;
    std::u16string mName;
    float mRevealTimer = 0.0f;
    float mSecondTimer = 0.0f;
    float mAddScoreTimer = 0.5f;
    uint8_t mShown = 0;
    uint8_t mCountingDone = 0;
    uint8_t mSkipped = 0;
    uint8_t mTimeSound = 0;
    uint8_t mBonusSound = 0;
    uint8_t mCupSound = 0;
    uint8_t mBestSound = 0;
};

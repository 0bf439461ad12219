/*
 * Runs the end-of-level statistics window. Load builds the layout, the cups and the particle
 * systems. SetEnabled(true) fills the time, medal, score and best time from the level task, the
 * star table and the game info. Update then plays a timed reveal driven by mRevealTimer, counts
 * bonus points into the score and finally shows the achievements link. The OK button first skips
 * the reveal through ShowAll, then leaves for the map or the finale. Cups, cup particles and medal
 * indexes share one order: normal, gold, silver.
 */
#include "Game/LevelStatisticsWindow.h"

#include <cmath>

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "GUI/AchievementSystem.h"
#include "GUI/AchievementSystemGui.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/LevelTables.h"
#include "Game/LevelTaskInfo.h"
#include "Game/WindowTexts.h"
#include "GameSound.h"
#include "GameWindow.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Profile.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Util/AniMeshContainer.h"
#include "WindowManager.h"

namespace {
// Passed to Main::ShowWindow whenever this window closes or the level is left.
constexpr uint8_t kNoWindow = 16;
// The window shown when the achievements link is clicked; its window object is cast to
// AchievementSystemGui.
constexpr uint8_t kAchievementsWindow = 6;
// After the last level, the finale plays only while the profile's clip record is below this.
constexpr int32_t kFinaleProfile = 5;

// The elements the reveal shows one after another, hidden as the window opens.
constexpr const char* kRevealed[] = {"LEV_STAT_NAME_TEXT",          "LEV_STAT_LEVEL_NUM_TEXT",      "LEV_STAT_BONUS_COUNT_TEXT",
                                     "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
                                     "LEV_STAT_STAR_ICON",          "LEV_STAT_LEVEL_TIME_TEXT",     "LEV_STAT_ACHIEVEMENTS_TEXT",
                                     "LEV_STAT_BEST_TIME_TEXT"};

// Returns 0 without a timer. The cup particles, the time row and the link particles advance by
// this frame time rather than by the dt that Update receives.
float FrameTime()
{
    const Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr();
    return timer ? timer->GetFrameTime() : 0.0f;
}

void Advance(Corvane::ParticleSystem* system, float dt)
{
    if (system)
        system->Update(dt);
}

void DrawShifted(Corvane::ParticleSystem* system, float x, float y)
{
    if (system)
        system->DrawAt(Corvane::Vector2(x, y));
}

AchievementSystem* Achievements()
{
    Main* main = Main::GetSingletonPtr();
    return main ? main->GetAchievementSystem() : nullptr;
}

Corvane::ParticleSystem* MakeParticles(const char* file, const char* table)
{
    Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr();
    return particles ? particles->Create(file, table) : nullptr;
}
} // namespace

LevelStatisticsWindow::LevelStatisticsWindow()
{
    mCups.SetName("LevelStatisticsWindow cups");
    mCupParticles.SetName("LevelStatisticsWindow cup particles");
    mLevelTime.SetName("LevelStatisticsWindow level time");
    mBestTime.SetName("LevelStatisticsWindow best time");
    // The setters write entries 0 and 1 (minutes, then seconds) directly, so both vectors are
    // sized here.
    mLevelTime.resize(2);
    mBestTime.resize(2);
}

LevelStatisticsWindow::~LevelStatisticsWindow()
{
    // Only the cups are deleted here.
    for (size_t i = 0; i < mCups.size(); ++i)
        delete mCups[uint32_t(i)];
}

AniMeshContainer* LevelStatisticsWindow::GetCup(uint32_t index) const
{
    return index < mCups.size() ? mCups[index] : nullptr;
}

void LevelStatisticsWindow::Load()
{
    // The cups load before the layout is checked, so they exist even without a window; their order
    // fixes the medal indexes.
    for (const char* file : {"normal_cup.ani", "gold_cup.ani", "silver_cup.ani"}) {
        auto* cup = new AniMeshContainer();
        cup->Load(file, true);
        mCups.push_back(cup);
    }
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    Corvane::FileData layout;
    // Without the layout, mWindow stays null, no particles are made and mCupParticles stays empty;
    // Update then leaves the level at once.
    if (!files || !gui || !files->FindFileData(kLayout, layout)) {
        Corvane::LogWrite("%s is missing: the level's statistics have nothing to show", kLayout);
        return;
    }
    Corvane::LuaScript script;
    script.LoadFile(kLayout);
    auto* window = new GameWindow(kLayout, "LevelStatisticsWindow");
    // If the GUI manager refuses the container, the window is deleted and mWindow stays null.
    if (!gui->AddContainer(window)) {
        delete window;
        return;
    }
    mWindow = window;
    mWindow->SetDisabled(true);
    mExtraText = std::make_unique<Corvane::Text>(kLayout, "ExtraPointsFont");
    mExtraShown = 0;
    // Four statistics systems: Update and Draw use 0 for the time row, 1 for the bonus row, 2 for
    // the best-time rows and 3 for the achievements link.
    for (Corvane::ParticleSystem*& statistics : mStatistics)
        statistics = MakeParticles("Statistics.particle", "Statistics");
    mTape = MakeParticles("Tape.particle", "Tape");
    mExtraParticle = MakeParticles("ExtraPoints.particle", "ExtraPoints");
    mCupParticles.resize(3);
    mCupParticles[0] = MakeParticles("NormalCup.particle", "NormalCup");
    mCupParticles[1] = MakeParticles("GoldCup.particle", "GoldCup");
    mCupParticles[2] = MakeParticles("SilverCup.particle", "SilverCup");
    for (const char* name : {"LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
                             "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT",
                             "LEV_STAT_ACHIEVEMENTS_TEXT", "LEV_STAT_STAR_ICON"})
        WindowTexts::SetVisible(mWindow, name, false);
    // LinkRect is read as left, top, right, bottom relative to the window's align point, which
    // Init and Draw add.
    const Corvane::LuaObject rect = script.GetGlobal("LinkRect");
    if (rect.IsTable())
        rect.GetNumbers4(mLinkRect.left, mLinkRect.top, mLinkRect.right, mLinkRect.bottom);
    const Corvane::LuaObject font = script.GetGlobal("LinkFontName");
    if (font.IsString())
        mLinkFontName = font.GetString();
}

void LevelStatisticsWindow::Init()
{
    mLink.SetColours(Corvane::Colour(0.345f, 0.16862f, 0.0078f, 1.0f), Corvane::Colour(0.545f, 0.36862f, 0.2078f, 1.0f),
                     Corvane::Colour(0.388f, 0.4156f, 0.6313f, 1.0f));
    // Without a window, the link rectangle is used unshifted.
    const Corvane::Vector2 anchor = mWindow ? mWindow->GetAlignPoint() : Corvane::Vector2();
    mLink.SetRect(Corvane::Rect(mLinkRect.left + anchor.x, mLinkRect.top + anchor.y, mLinkRect.right + anchor.x,
                                mLinkRect.bottom + anchor.y));
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr(); fonts && !mLinkFontName.empty())
        mLink.SetFont(fonts->GetFont(mLinkFontName));
    mLink.SetVisible(false);
    SetLevelNumber(11);
    SetLevelTime(4, 11);
    // SetMedal indexes mCupParticles, which Load fills only when the layout loaded.
    if (!mCupParticles.empty())
        SetMedal(kGold);
    SetScore(301);
    SetBestTime(1, 15);
    SetExtraPoints(50);
}

void LevelStatisticsWindow::SetLevelNumber(uint32_t n)
{
    mLevelNumber = n;
    WindowTexts::SetText(mWindow, "LEV_STAT_LEVEL_NUM_TEXT", WindowTexts::Number(n));
}

void LevelStatisticsWindow::SetLevelTime(uint32_t minutes, uint32_t seconds)
{
    mLevelTime[0] = minutes;
    mLevelTime[1] = seconds;
    WindowTexts::SetText(mWindow, "LEV_STAT_LEVEL_TIME_VALUE_TEXT", WindowTexts::Clock(minutes, seconds));
}

void LevelStatisticsWindow::SetBestTime(uint32_t minutes, uint32_t seconds)
{
    mBestTime[0] = minutes;
    mBestTime[1] = seconds;
    WindowTexts::SetText(mWindow, "LEV_STAT_BEST_TIME_VALUE_TEXT", WindowTexts::Clock(minutes, seconds));
}

void LevelStatisticsWindow::SetName(const std::u16string& name)
{
    mName = name;
    WindowTexts::SetText(mWindow, "LEV_STAT_NAME_TEXT", name);
}

void LevelStatisticsWindow::SetMedal(uint32_t index)
{
    mMedal = index;
    mCupParticle = mCupParticles[index];
}

void LevelStatisticsWindow::SetExtraPoints(uint32_t n)
{
    // The extra points count into the current score, so SetScore must come first. A score of 301
    // with 50 extra gives a target of 351 at 25 points a second, which is two seconds of counting.
    mRemaining = float(n);
    mTarget = uint32_t(float(n) + mScore);
    mRate = mRemaining / 2.0f;
}

void LevelStatisticsWindow::SetAchievementCount(uint32_t n)
{
    mAchievementsShown = n;
    const Corvane::GuiElement* caption = mWindow ? mWindow->GetByName("LEV_STAT_ACHIEVEMENTS_TEXT") : nullptr;
    const auto* text = dynamic_cast<const Corvane::Text*>(caption);
    const Corvane::LocaleManager* locale = Corvane::LocaleManager::GetSingletonPtr();
    // This is the caption's locale string followed by a space and the count; without the element
    // or the locale manager, only the space and the count show.
    const std::u16string words = text && locale ? locale->getStringByNameAsUtf16(text->GetCaption()) : std::u16string();
    mLink.SetText(words + u" " + WindowTexts::Number(n));
}

void LevelStatisticsWindow::SplitTime(float played, uint32_t& minutes, uint32_t& seconds)
{
    // Negative, NaN and infinite times become 0, and large ones are capped at 4e9. For example,
    // 251.7 seconds gives 251, which splits into 4 minutes 11 seconds.
    const uint32_t t = played > 0.0f && std::isfinite(played) ? uint32_t(std::min(played, 4.0e9f)) : 0;
    minutes = t / 60;
    seconds = t % 60;
}

uint32_t LevelStatisticsWindow::MedalFor(uint32_t seconds, const LevelTaskInfo& task)
{
    // Gold and silver results map to the window's cup indexes; every other result gives kNoMedal.
    switch (Game::MedalFor(seconds, task)) {
    case LEVEL_PASS_GOLD: return kGold;
    case LEVEL_PASS_SILVER: return kSilver;
    default: return kNoMedal;
    }
}

void LevelStatisticsWindow::RewindCup()
{
    if (mCupParticle)
        mCupParticle->Start();
    // The particle system restarts and the cup's animation goes back to time 0.
    if (AniMeshContainer* cup = GetCup(mMedal)) {
        cup->SetTime(0.0f);
        cup->Animate(0.0f);
    }
}

void LevelStatisticsWindow::Reset()
{
    mAchievementsShown = 0;
    mRevealTimer = mSecondTimer = 0.0f;
    mCountingDone = mSkipped = 0;
    // Restarts the reveal particle systems; the cup particles are restarted by RewindCup below.
    for (Corvane::ParticleSystem* system : {mStatistics[0], mStatistics[1], mTape, mExtraParticle, mStatistics[2], mStatistics[3]})
        if (system)
            system->Start();
    for (const char* name : kRevealed)
        WindowTexts::SetVisible(mWindow, name, false);
    mExtraShown = 0;
    mLink.SetVisible(false);
    RewindCup();
    mLevelTime.resize(2);
}

void LevelStatisticsWindow::SetEnabled(bool on)
{
    Blank::SetEnabled(on);
    if (mWindow)
        mWindow->SetDisabled(!on);
    mLink.SetVisible(false);
    if (!on) {
        // Clearing the sound flags lets the next showing play its reveal sounds again; the
        // add-score timer restarts at half a second.
        mTimeSound = mBonusSound = mCupSound = mBestSound = 0;
        mAddScoreTimer = 0.5f;
        return;
    }
    if (GamePanel* panel = GamePanel::GetSingletonPtr())
        panel->Hide(false);
    Reset();
    if (mWindow)
        mWindow->Show();
    mShown = 1;
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!task)
        return;
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    SplitTime(task->GetTime(), minutes, seconds);
    SetLevelTime(minutes, seconds);
    SetLevelNumber(task->GetLevelNumber());
    // The star entry's a becomes the starting score; c is passed as extra points for gold, b for
    // silver and 0 otherwise.
    if (const LevelStar* star = GetLevelStar(task->GetLevelNumber()); star && !mCupParticles.empty()) {
        SetScore(star->a);
        const uint32_t medal = MedalFor(minutes * 60u + seconds, *task);
        SetMedal(medal);
        SetExtraPoints(medal == kGold ? star->c : medal == kSilver ? star->b : 0);
        // The cup of the medal just won starts from its beginning, whichever cup the last showing had.
        RewindCup();
    }
    // This run's time is stored first and the best is read back, so the best shown can be this
    // run's own time and name. Level numbers are 1-based, hence the - 1 and the guard against 0.
    if (GameInfo* info = GameInfo::GetSingletonPtr(); info && mLevelNumber > 0) {
        TimeScoreItem item;
        item.minutes = minutes;
        item.seconds = seconds;
        item.name = info->GetPlayerName();
        info->SetTimeScore(mLevelNumber - 1, item);
        const TimeScoreItem best = info->GetTimeScore(mLevelNumber - 1);
        SetBestTime(best.minutes, best.seconds);
        SetName(best.name);
    }
    const AchievementSystem* achievements = Achievements();
    // The completion sound plays only when the achievement system is missing or reports no change.
    if (!achievements || !achievements->IsChanged())
        PlayGameSound("level_complete");
}

uint32_t LevelStatisticsWindow::WonCount() const
{
    const AchievementSystem* achievements = Achievements();
    return achievements ? achievements->GetWonCounter() : 0;
}

void LevelStatisticsWindow::SaveProgress(uint32_t level)
{
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr()) {
        // The profile's current level is stored 0-based, one below the finished level's number.
        profiles->SetCurrentLevel(int32_t(level) - 1);
        profiles->SaveAfterWin();
    }
}

void LevelStatisticsWindow::RecordWin()
{
    // The score from GetScore, after counting, is added to the player's money before the game
    // returns to the map.
    if (GameInfo* info = GameInfo::GetSingletonPtr())
        info->AddMoney(int32_t(GetScore()));
    if (Game* game = Game::GetSingletonPtr()) {
        game->LevelComplete();
        game->LeaveLevel(Game::kScreenMap);
    }
}

void LevelStatisticsWindow::Leave()
{
    // The window is hidden before the win is recorded and the progress saved.
    if (Main* main = Main::GetSingletonPtr())
        main->ShowWindow(kNoWindow);
    RecordWin();
    SaveProgress(mLevelNumber);
}

void LevelStatisticsWindow::LeaveForFinale()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    GameInfo* info = GameInfo::GetSingletonPtr();
    if (task && info) {
        uint32_t minutes = 0;
        uint32_t seconds = 0;
        SplitTime(task->GetTime(), minutes, seconds);
        // The last level's medal is worked out from this run's time before the finale starts.
        info->SetLevelResult(kLastLevel - 1u, Game::MedalFor(minutes * 60u + seconds, *task));
    }
    AchievementSystemGui::StartFinale(AchievementSystemGui::Reached::kByWin);
}

bool LevelStatisticsWindow::Update(float dt)
{
    Main* main = Main::GetSingletonPtr();
    if (!mWindow) {
        // Without its layout the window cannot be read: the level is left as OK would leave it.
        Leave();
        return false;
    }
    const uint32_t won = WonCount();
    // A click on the visible link records the win and saves, as OK would, then opens the
    // achievements window at bookmark 1; the rest of this update still runs.
    if (mLink.IsVisible() && won > 0 && mLink.CheckClick()) {
        RecordWin();
        SaveProgress(mLevelNumber);
        if (main) {
            main->ShowWindow(kAchievementsWindow);
            WindowManager* windows = main->GetWindowManager();
            if (auto* book = windows ? dynamic_cast<AchievementSystemGui*>(windows->GetWindow(kAchievementsWindow)) : nullptr)
                book->SetBookMark(1);
        }
    }
    mWindow->Update(dt);
    // Once the window is no longer active, it is hidden and the update returns true without
    // leaving the level.
    if (!mWindow->IsActive()) {
        mShown = 0;
        if (main)
            main->ShowWindow(kNoWindow);
        return true;
    }
    mShown = 1;
    WindowTexts::SetVisible(mWindow, "LEV_STAT_LEVEL_NUM_TEXT", true);
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    const Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // The pointer comparison ensures the pressed element is this window's own OK button, not
    // another element with the same name.
    if (pressed && pressed->GetName() == "LEV_STAT_OK_BUTTON" && mWindow->GetByName(pressed->GetName()) == pressed) {
        PlayGameSound("click_button");
        // The first press during the reveal skips to its end; a press after the count has finished
        // or after a skip leaves. The last level goes to the finale while the clip record is below
        // 5.
        if (!mCountingDone && !mSkipped) {
            ShowAll();
        } else {
            ProfileManager* profiles = ProfileManager::GetSingletonPtr();
            if (mLevelNumber == kLastLevel && profiles && profiles->GetClipRecord() < kFinaleProfile)
                LeaveForFinale();
            else
                Leave();
            return false;
        }
    }
    // Reveal timeline from opening: 1 s time row, 2 s bonus row, 3 s cup and tape, 4 s cup
    // particles, 4.3 s extra points, 5.2 s counting. The blocks below check these in reverse
    // order, each on its own.
    mRevealTimer += dt;
    if (mRevealTimer > 4.0f)
        Advance(mCupParticle, FrameTime());
    // After a skip, only the cup particles still move; ShowAll has set everything else.
    if (mSkipped)
        return true;
    // mSecondTimer runs only once counting is done. The best-time rows appear 0.5 s later, and the
    // link 1.5 s later when some achievement was won.
    if (mCountingDone)
        mSecondTimer += dt;
    if (mSecondTimer > 1.5f && won > 0) {
        if (!mLink.IsVisible())
            PlayGameSound("show_text");
        mLink.SetVisible(true);
        Advance(mStatistics[3], FrameTime());
        SetAchievementCount(won);
    }
    if (mRevealTimer > 4.3f && mMedal != kNoMedal)
        mExtraShown = 1;
    if (mRevealTimer > 5.2f) {
        // Without a medal there are no extra points, so counting ends at once.
        if (mMedal == kNoMedal) {
            mCountingDone = 1;
        } else if (mScore < float(mTarget)) {
            // At a rate of 25 and dt 0.02, half a point moves from the remainder to the score each
            // frame; add_score sounds every half second meanwhile.
            const float step = dt * mRate;
            mRemaining -= step;
            mScore += step;
            Advance(mExtraParticle, dt);
            mAddScoreTimer -= dt;
            if (mAddScoreTimer < 0.0f) {
                PlayGameSound("add_score");
                mAddScoreTimer = 0.5f;
            }
        }
        // The last step can overshoot, so the score is clamped to the target and the extra text is
        // hidden.
        if (mMedal != kNoMedal && mScore >= float(mTarget)) {
            mScore = float(mTarget);
            mExtraShown = 0;
            mCountingDone = 1;
        }
    }
    if (mSecondTimer > 0.5f) {
        for (const char* name : {"LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_NAME_TEXT"})
            WindowTexts::SetVisible(mWindow, name, true);
        Advance(mStatistics[2], dt);
        if (!mBestSound) {
            PlayGameSound("show_text");
            mBestSound = 1;
        }
    }
    if (mRevealTimer > 3.0f) {
        if (AniMeshContainer* cup = GetCup(mMedal))
            cup->Animate(dt);
        Advance(mTape, dt);
        if (!mCupSound) {
            PlayGameSound("show_cup");
            mCupSound = 1;
        }
    }
    if (mRevealTimer > 2.0f) {
        for (const char* name : {"LEV_STAT_BONUS_TEXT", "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_STAR_ICON"})
            WindowTexts::SetVisible(mWindow, name, true);
        if (!mBonusSound) {
            PlayGameSound("show_text");
            mBonusSound = 1;
        }
        Advance(mStatistics[1], dt);
    }
    if (mRevealTimer > 1.0f) {
        if (!mTimeSound) {
            PlayGameSound("show_text");
            mTimeSound = 1;
        }
        WindowTexts::SetVisible(mWindow, "LEV_STAT_LEVEL_TIME_TEXT", true);
        WindowTexts::SetVisible(mWindow, "LEV_STAT_LEVEL_TIME_VALUE_TEXT", true);
        Advance(mStatistics[0], FrameTime());
    }
    return true;
}

void LevelStatisticsWindow::ShowAll()
{
    mSkipped = 1;
    for (const char* name : kRevealed)
        WindowTexts::SetVisible(mWindow, name, name != std::string("LEV_STAT_ACHIEVEMENTS_TEXT"));
    if (AniMeshContainer* cup = GetCup(mMedal))
        cup->Animate(100.0f);
    if (mMedal != kNoMedal)
        mScore = float(mTarget);
    mExtraShown = 0;
    const uint32_t won = WonCount();
    SetAchievementCount(won);
    if (won > 0)
        mLink.SetVisible(true);
    // These systems are switched off rather than fast-forwarded; the cup particles are not in the
    // list and keep running.
    for (Corvane::ParticleSystem* system : {mStatistics[0], mStatistics[1], mStatistics[2], mStatistics[3], mTape, mExtraParticle})
        if (system)
            system->SetActive(false);
}

void LevelStatisticsWindow::Draw()
{
    if (!mShown || !mWindow)
        return;
    mWindow->Draw();
    // The bonus count is rewritten on every draw from GetScore, which makes the points visibly
    // count up.
    if (WindowTexts::IsVisible(mWindow, "LEV_STAT_BONUS_COUNT_TEXT"))
        WindowTexts::SetText(mWindow, "LEV_STAT_BONUS_COUNT_TEXT", WindowTexts::Number(GetScore()));
    const Corvane::Vector2 anchor = mWindow->GetAlignPoint();
    // The link text fades with the window, taking its progress as alpha.
    const float alpha = mWindow->GetProgress();
    // Particle offsets are fixed positions, unlike the cup and the link, which follow the window's
    // align point.
    DrawShifted(mStatistics[0], 115, 78);
    DrawShifted(mStatistics[1], 115, 125);
    DrawShifted(mStatistics[3], 115, 380);
    if (AniMeshContainer* cup = GetCup(mMedal))
        cup->Draw(int(anchor.x - 55), int(anchor.y - 85), false, 0);
    DrawShifted(mCupParticle, 73, 60);
    if (mExtraShown) {
        // Shows what is still to be added, such as +25 halfway through counting 50; nothing shows
        // once the remainder reaches 0.
        if (mExtraText && mRemaining > 0.0f) {
            mExtraText->SetText(u"+" + WindowTexts::Number(uint32_t(mRemaining)));
            mExtraText->Draw();
        }
        DrawShifted(mExtraParticle, 0, 0);
    }
    if (mLink.IsVisible() && mLink.GetFont()) {
        const Corvane::Rect& link = mLinkRect;
        Corvane::Colour colour = mLink.GetCurrentColour();
        colour.a = alpha;
        mLink.GetFont()->DrawAligned(Corvane::Rect(link.left + anchor.x, link.top + anchor.y, link.right + anchor.x,
                                                   link.bottom + anchor.y),
                                     mLink.GetText(), 1.0f, 1.0f, 1.0f, 1.0f, colour, Corvane::ALIGN_HCENTER | Corvane::ALIGN_VCENTER);
    }
    // The best-time particles are drawn at two heights, 20 apart.
    DrawShifted(mStatistics[2], 135, 327);
    DrawShifted(mStatistics[2], 135, 347);
}

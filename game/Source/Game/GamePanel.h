#pragma once
// The panel of a level in play: the top bar with the money, the clock, the next medal's deadline, the row
// of goals and the menu button, and the bottom bar whose page belongs to the object last clicked. Entities
// fill their page's elements by name; the panel chooses and shows the pages, keeps the target object, and
// draws the goals, the upgrade dots, the object's icon and the customers' portraits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Blank.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class Font;
class GuiContainer;
class Sprite;
} // namespace Corvane
class ClickableObject;
class GamePanelPers;
class LevelTaskInfo;

class GamePanel : public Blank, public Corvane::Singleton<GamePanel> {
public:
    enum Page : uint16_t {
        kPageEmpty = 0,
        kPageGarden = 1,
        kPageWaterwell = 2,
        kPageBuilding = 3,
        kPageStorehouse = 4,
        kPageShop = 5,
        kPageShopStore = 6,
        kPageRope = 7,
        kPageGardener = 8,
        kPageWorker = 9,
        kPageBuyTableBuilding = 10,
        kPageBuyTableRope = 11,
    };
    static constexpr uint16_t kPageCount = 12;
    // ShowPage with this shows no page at all.
    static constexpr uint16_t kNoPage = 200;
    static constexpr const char* kLayout = "Panel.gui";
    static constexpr const char* kMenuButton = "GAMEPANELMENU";
    static constexpr uint8_t kGameMenuWindow = 3;
    static constexpr uint16_t kGameScreen = 0;

    // What the top bar shows of the next medal for a clock: the medal picture's frame (0 gold, 1 silver,
    // 2 none) and the deadline's text and colour.
    struct MedalDeadline {
        uint16_t frame;
        std::u16string text;
        Corvane::Colour colour;
    };

    GamePanel();
    ~GamePanel() override;

    // The top bar and the twelve pages from the layout, and the panel's pictures; everything off.
    void Load() override;
    // Each time the game screen starts: the portraits from the start, no page shown, the texts not yet filled.
    void Init() override;
    bool Update(float eltime) override;
    void Draw() override;
    // On: page 0 without a target. Off: no page and no top bar takes input.
    void SetEnabled(bool enabled) override;

    // Page 0 also drops the target; an index past the pages is reported and ignored.
    void SetCurrent(uint16_t index);
    // The page of an object type; a type without a page gives page 0 and no target.
    void SetCurrentByType(uint16_t type);
    uint16_t GetCurrent() const { return mCurrent; }
    // Every other page off, this one on; laid out once when it differs from the one shown last.
    void ShowPage(uint16_t index);
    void SetTarget(ClickableObject* target, int32_t dotCount, int32_t dotLevel, int32_t icon);
    ClickableObject* GetTarget() const { return mTarget; }
    // The page shown, and any page by index (null past the pages, or before Load).
    Corvane::GuiContainer* GetCurrentPanel() const { return GetPanel(mCurrent); }
    Corvane::GuiContainer* GetPanel(uint16_t index) const;
    Corvane::GuiContainer* GetTopInfo() const { return mTop.empty() ? nullptr : mTop[0]; }
    // False while a window is up: the page and the top bar take no input (the top bar's texts are laid
    // out once more so they stand still); true gives the page and the top bar their input back, while the
    // panel is on and the game screen shows.
    void Hide(bool active);
    // What a window that may open on any screen does with the panel: held asleep under it while a level is
    // there, given back when it goes (Hide keeps a panel nobody sees asleep).
    static void HoldUnderWindow(bool held);
    // A click in the level wakes a page that no window's closing woke (a level entered with no window).
    void Wake() { mAsleep = false; }

    // The top bar, the bottom bar, and above it the tabs of the page shown: where clicks never reach the
    // field.
    bool IsPointOver(const Corvane::Vector2& point) const;
    // One celebration per goal of the level, all still to come.
    void SetGoalCount(uint32_t count) { mGoalsToCelebrate.assign(count, true); }
    uint32_t GetGoalCount() const { return uint32_t(mGoalsToCelebrate.size()); }
    bool IsGoalToCelebrate(uint32_t goal) const { return goal < mGoalsToCelebrate.size() && mGoalsToCelebrate[goal]; }
    GamePanelPers* GetPanelPers() const { return mPers.get(); }

    int32_t GetHoveredTab() const { return mHoveredTab; }
    int32_t GetDotCount() const { return mDotCount; }
    int32_t GetDotLevel() const { return mDotLevel; }
    int32_t GetIcon() const { return mIcon; }
    bool IsTextsReady() const { return mTextsReady != 0; }

    // The page an object type shows, 0 for none.
    static uint16_t PageOfType(uint16_t type);
    // Pages 1, 3, 8 and 9 have two tabs above the bar.
    static bool HasTwoTabs(uint16_t page);
    // The clock's text: total minutes and seconds of the whole seconds played ("61:30" after an hour).
    static std::u16string ClockText(uint32_t minutes, uint32_t seconds);
    static MedalDeadline DeadlineFor(uint32_t played, const LevelTaskInfo& task);
    // Where each of a column of dots goes, from the top, and which are owned levels (frame 1).
    static float DotsTop(int32_t dotCount);

private:
    void UpdateTopTexts(float eltime);
    void CelebrateGoals(const LevelTaskInfo& task);
    void UpdateTabs();
    void DrawGoals(const LevelTaskInfo& task);
    void DrawDots();

    uint16_t mCurrent = kPageEmpty;
    Corvane::SafeVector<Corvane::GuiContainer*> mPages; // the GUI manager's
    Corvane::SafeVector<Corvane::GuiContainer*> mTop;   // the GUI manager's
    Corvane::AnimatedSprite* mIcons = nullptr;          // the sprite manager's, as every sprite here
    Corvane::AnimatedSprite* mGoalIcons = nullptr;
    Corvane::AnimatedSprite* mTaskTable = nullptr;
    Corvane::AnimatedSprite* mTopTaskPanel = nullptr;
    int32_t mIcon = -1;
    Corvane::Font* mFont = nullptr; // the font manager's
    Corvane::AnimatedSprite* mMedal = nullptr;
    Corvane::Rect mMoneyArea;
    // Where the top bar lies, as its layout places it (empty before Load).
    Corvane::Rect mTopArea;
    std::unique_ptr<GamePanelPers> mPers;
    Corvane::Sprite* mTabHighlight = nullptr;
    ClickableObject* mTarget = nullptr; // not owned
    int32_t mHoveredTab = -1;
    Corvane::AnimatedSprite* mDots = nullptr;
    int32_t mDotCount = 0;
    int32_t mDotLevel = 0;
    Corvane::AnimatedSprite* mClosingRod = nullptr;
    Corvane::AnimatedSprite* mCheck = nullptr;
    std::vector<bool> mGoalsToCelebrate;
    uint8_t mTextsReady = 0;
    // The page ShowPage laid out last (kNoPage: none).
    uint16_t mShownPage = kPageEmpty;
    // Put to sleep under a window (Hide(false)) until it wakes: a page changed meanwhile (the selected
    // object's panel refreshed when the money changes, as a won level's bonus counts up) stays asleep too.
    bool mAsleep = false;
};

CORVANE_DECLARE_ACCESSOR(GamePanel)

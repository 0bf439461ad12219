#pragma once
// The achievements window (window 6): every achievement as a row with its picture, texts, progress and
// prize, three bookmarks that show all, the won or the not yet won ones, a slider and the wheel to scroll,
// the prizes won, and OK, which after the last level also starts the finale.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "GUI/AchievementItem.h"
#include "GUI/GameDialog.h"
#include "Util/Rect.h"

namespace Corvane {
class GuiSlider;
class Sprite;
class Text;
}

class AchievementSystemGui : public GameDialog {
public:
    static constexpr float kRowHeight = 128.0f;
    static constexpr float kViewHeight = 414.0f;
    static constexpr size_t kRowsInView = 3; // more than this and the list scrolls
    static constexpr uint16_t kLastLevel = 67;

    struct BookMark {
        Corvane::Sprite* mark = nullptr; // the sprite manager's
        std::unique_ptr<Corvane::Text> label;
    };

    AchievementSystemGui();
    ~AchievementSystemGui() override;

    void Load() override;
    void Draw() override;
    void SetEnabled(bool on) override;

    // Shows one list (0 all, 1 won, 2 not won), each keeping where its slider stood.
    void SetBookMark(uint32_t index);
    uint32_t GetBookMark() const { return mCurrent; }
    const std::vector<AchievementItem*>& GetList(uint32_t index) const { return mLists[index]; }
    // The prizes of every achievement won.
    uint32_t GetPrizesWon() const;
    Corvane::GuiSlider* GetSlider() const;
    const Corvane::Rect& GetViewClip() const { return mViewClip; }
    const Corvane::Rect& GetBookMarkArea(uint32_t index) const { return mAreas[index]; }
    // The first row drawn and how far the list has moved up, for the slider's value.
    static size_t FirstRow(size_t rows, float slider);
    static float ScrollOffset(size_t rows, float slider);
    // Whether the window's OK plays the closing clip: the last level was won and the clip not yet seen.
    static bool IsFinaleDue();
    // The closing clip in place of what was shown, its record set and the progress saved at once, so that
    // a crash during the clip does not lose the ending: the road of this window's OK and of the results'.
    // Only the win of the results' OK deletes the won level's saved game; this window's OK has won nothing
    // (the results' achievements line has saved its win already) and keeps a level saved since.
    enum class Reached { kByWin, kByAchievements };
    static void StartFinale(Reached reached);

protected:
    bool TakeInput(Corvane::GuiElement* pressed) override;

private:
    std::vector<std::unique_ptr<AchievementItem>> mRows; // every row in definition order
    std::array<std::vector<AchievementItem*>, 3> mLists;  // all, won, not won
    std::array<BookMark, 3> mBookMarks;
    std::array<Corvane::Rect, 3> mAreas;
    std::array<float, 3> mScroll{};
    std::array<std::unique_ptr<Corvane::Text>, 4> mFonts; // header, description, progress, prize
    AchievementItem::Shared mShared;
    Corvane::Rect mViewClip;
    uint32_t mCurrent = 0;
};

#pragma once
// The briefing shown as a level starts (window 1): the level's number, its goals with their icons and
// amounts, the gold and silver times with their bonuses, the best time and who set it, and the customers
// who will come, each with its hint under the pointer. OK gives the panel its input back.

#include <cstdint>
#include <memory>
#include <string>

#include "Blank.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class Font;
class GuiElement;
class Text;
} // namespace Corvane
class GameWindow;
class LevelTaskInfo;

class LevelTaskWindow : public Blank {
public:
    static constexpr const char* kLayout = "TaskLevelGui.gui";

    LevelTaskWindow();
    ~LevelTaskWindow() override;

    void Load() override;
    void Init() override;
    bool Update(float elapsed) override;
    void Draw() override;
    void SetEnabled(bool on) override;

    GameWindow* GetWindowGui() const { return mWindow; }
    uint32_t GetIconWidth() const { return mIconWidth; }
    uint32_t GetIconHeight() const { return mIconHeight; }

    // The first goal is the money goal: the caption shows, the plate takes frame 0 and the goods column
    // starts 10 pixels higher.
    static bool HasMoneyFirst(const LevelTaskInfo& task);
    // The top-left of customer icon `i` of `count`, the row centred on ax + 218 (whole pixels).
    static Corvane::Vector2 CustomerBox(const Corvane::Vector2& anchor, uint32_t i, uint32_t count, uint32_t iconWidth);
    // Where the goods column starts.
    static float GoodsTop(const Corvane::Vector2& anchor, bool moneyFirst);

private:
    void FillTexts(const LevelTaskInfo& task);
    void ShowCustomerHint(const LevelTaskInfo& task, const Corvane::Vector2& anchor);

    GameWindow* mWindow = nullptr;                 // the GUI manager's once added
    Corvane::AnimatedSprite* mPlate = nullptr;     // the sprite manager's, as the other two
    Corvane::AnimatedSprite* mGoods = nullptr;
    Corvane::AnimatedSprite* mCustomers = nullptr;
    std::unique_ptr<Corvane::Text> mGoalText;
    Corvane::Font* mMoneyFont = nullptr;           // the font manager's
    Corvane::GuiElement* mCaption = nullptr;
    std::u16string mLevelWord;
    uint32_t mIconWidth = 0;
    uint32_t mIconHeight = 0;
};

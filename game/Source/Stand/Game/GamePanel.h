#pragma once
// Stand-in for the in-level panel: a plain bar along the bottom of the screen. It keeps which page shows
// and for which object, the goals to celebrate and the customer portraits, and says which points of the
// screen it covers so that clicks there never reach the field.

#include <cstdint>
#include <memory>
#include <vector>

#include "Blank.h"
#include "StandBox.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

class ClickableObject;
class GamePanelPers;

class GamePanel : public Blank, public Corvane::Singleton<GamePanel> {
public:
    static constexpr uint16_t kPageCount = 12;
    static constexpr uint16_t kPageEmpty = 0;

    GamePanel();
    ~GamePanel() override;

    void Load() override;
    // The portraits from the start and every page off.
    void Init() override;
    bool Update(float eltime) override;
    void Draw() override;
    // On: page 0 without a target.
    void SetEnabled(bool enabled) override;

    // Page 0 also drops the target; an index past the pages is a fatal check.
    void SetCurrent(uint16_t index);
    // The page of an object type (0 and any type without a page: page 0, no target).
    void SetCurrentByType(uint16_t type);
    uint16_t GetCurrent() const { return mCurrent; }
    void SetTarget(ClickableObject* target, int32_t dotCount, int32_t dotLevel, int32_t icon);
    ClickableObject* GetTarget() const { return mTarget; }
    void Hide(bool active) {}

    // The bottom bar, and above it the tabs of the shown page.
    bool IsPointOver(const Corvane::Vector2& point) const;
    // One celebration flag per goal of the level, all still to come.
    void SetGoalCount(uint32_t count) { mGoalFlags.assign(count, true); }
    uint32_t GetGoalCount() const { return uint32_t(mGoalFlags.size()); }
    GamePanelPers* GetPanelPers() const { return mPers.get(); }

    // The page an object type shows, 0 for none.
    static uint16_t PageOfType(uint16_t type);

private:
    std::unique_ptr<GamePanelPers> mPers;
    std::vector<bool> mGoalFlags;
    ClickableObject* mTarget = nullptr; // not owned
    StandBox mBar;
    int32_t mDotCount = 0;
    int32_t mDotLevel = 0;
    int32_t mIcon = -1;
    uint16_t mCurrent = kPageEmpty;
};

CORVANE_DECLARE_ACCESSOR(GamePanel)

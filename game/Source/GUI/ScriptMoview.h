#pragma once
// The cut-scene player, screen 3: plays one story clip at a time with a skip button over it, and when the
// clip is over (or skipped) moves the game on: to level 1 after the first clip, to the level that waited
// for the clip, or back to the main menu.

#include <cstdint>
#include <memory>

#include "Blank.h"
#include "Util/Singleton.h"

namespace Corvane {
class GuiContainer;
}
class ClipScene;

class ScriptMoview : public Blank, public Corvane::Singleton<ScriptMoview> {
public:
    static constexpr uint32_t kClipCount = 6;

    ScriptMoview();
    ~ScriptMoview() override;

    // Builds the skip button's container, switched off until a clip starts.
    void Load() override;
    void Init() override {}
    // The skip button, then the clip's own frame; a clip that is over ends here. Always true.
    bool Update(float eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // Starts clip n (0 to 6; above 6 nothing happens): the skip button shows, and the clip's scene plays.
    // Clip 0 has no scene: only the button shows, until it is pressed. The caller makes screen 3 current.
    void StartClip(uint32_t n);
    // The level (1-based) that the end of the clip starts; -1 for none.
    void SetPendingLevel(int32_t level) { mPendingLevel = level; }
    int32_t GetPendingLevel() const { return mPendingLevel; }
    // Ends the running clip and moves the game on; nothing when no clip runs.
    void EndClip();

    uint32_t GetClipNumber() const { return mClip; }
    bool IsPlaying() const { return mPlaying; }
    ClipScene* GetScene() const { return mScene.get(); }
    Corvane::GuiContainer* GetGui() const { return mGui; }

protected:
    // The scene of clip n (1 to 6), not yet loaded.
    virtual std::unique_ptr<ClipScene> CreateScene(uint32_t n);

private:
    void DropScene();

    uint32_t mClip = 0;
    int32_t mPendingLevel = -1;
    std::unique_ptr<ClipScene> mScene;
    Corvane::GuiContainer* mGui = nullptr; // the GUI manager's
    // From StartClip to EndClip, with a scene or without one.
    bool mPlaying = false;
};

CORVANE_DECLARE_ACCESSOR(ScriptMoview)

#pragma once
// A short notice with one OK (window 17), in the game windows' style: what the player must know about her
// saves, told once a run each (a save that failed, a damaged file put aside, no save folder to be had, a
// level in progress saved before the level was laid out again), and a level that cannot start, told at each
// try. It shows as soon as no other window is up; anything may post
// one, from any thread.

#include <cstdint>

#include "GUI/GameDialog.h"

class NoticeGui : public GameDialog {
public:
    static constexpr uint8_t kWindow = 17;
    enum Kind : uint8_t { kSaveFailed = 0, kFileSetAside = 1, kNoLock = 2, kLevelNotBuilt = 3, kLevelChanged = 4 };
    static constexpr uint8_t kKindCount = 5;

    NoticeGui() : GameDialog("NoticeGui.gui", "NoticeGui") {}

    // Asks for the notice of that kind; one already waiting is not doubled, and a save's kind already told
    // in this run is not told again.
    static void Post(Kind kind);
    // The next notice waiting, taken off the queue; false when none waits.
    static bool TakeNext(Kind& kind);
    // A new run of the game tells each kind afresh.
    static void ResetAll();

    // Shows the text of the kind given.
    void SetKind(Kind kind) { mKind = kind; }
    Kind GetKind() const { return mKind; }
    void SetEnabled(bool on) override;

protected:
    void OnActivated(Corvane::GuiElement& element) override;

private:
    Kind mKind = kSaveFailed;
};

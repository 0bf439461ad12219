#pragma once
// The last clip, after the last level: a year on, the orchard, the fields and the barn change before the
// player's eyes, the village's harvest fair gives its prize, and the farm thanks the player by name.

#include <vector>

#include "GUI/ClipScene.h"

class ClipScene6 : public ClipScene {
public:
    enum Slot : size_t { kFarm, kFair, kPrize, kMill };

    ~ClipScene6() override;
    void Load() override;
    void Release() override;
    void Draw() override;

    // The mill's clock: it runs while the mill shows, and on from one play to the next.
    static float GetRotationClock() { return sRotationClock; }
    // The cross-fades of the farm picture: the field (Q), the orchard (P) and the barn (R), stage by stage.
    const std::vector<Corvane::Colour>& GetFieldStages() const { return mQ; }
    const std::vector<Corvane::Colour>& GetOrchardStages() const { return mP; }
    const std::vector<Corvane::Colour>& GetBarnStages() const { return mR; }
    // The last line as it is drawn: the thanks with the player's name in it.
    std::u16string ComposeThanks() const;

protected:
    bool Advance(float dt) override;
    void DrawSubtitle() override;

private:
    void CrossFade(float f);

    static inline float sRotationClock = 0.0f;

    std::vector<Corvane::Colour> mQ;
    std::vector<Corvane::Colour> mP;
    std::vector<Corvane::Colour> mR;
};

#pragma once
// The autumn backdrop: a river running down the hill into the pond, a water wheel on its bank, small birds
// far off and the farm's animals going about their business.

#include "Game/AnimatedObjectList.h"
#include "Game/LevelBackdrop.h"

class Bk03 : public LevelBackdrop {
public:
    // Radians a second; the wheel turns the other way from the windmills.
    static constexpr float kWheelSpeed = -0.125f;
    static constexpr float kWheelAlpha = 0.75f;
    static constexpr int kWheelX = 248;
    static constexpr int kWheelY = 302;
    // The river's grid: two points across at each of eight rows down the river bed.
    static constexpr int kRiverRows = 8;
    struct RiverRow {
        float y, left, right;
    };
    static const RiverRow kRiver[kRiverRows];

    Bk03();
    ~Bk03() override;

    Corvane::Mesh* GetWheel() const { return mWheel; }
    AnimatedObjectList& GetAnimals() { return mAnimals; }

protected:
    void LoadDecor() override;
    void TurnWheels(float dt) override;
    void UpdateDecor(float dt) override;
    void DrawOverPicture() override;
    void DrawInFront() override;

private:
    Corvane::Mesh* mWheel = nullptr;
    AnimatedObjectList mAnimals;
};

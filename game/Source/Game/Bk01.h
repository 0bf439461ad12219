#pragma once
// The spring backdrop: the farm under a spring sky, a stream, birds, and three windmills on the hill whose
// sails turn slowly.

#include "Game/LevelBackdrop.h"

class Bk01 : public LevelBackdrop {
public:
    static constexpr int kMillCount = 3;
    // Radians a second.
    static constexpr float kMillSpeed = 0.1f;

    Bk01();
    ~Bk01() override;

    // Null past the three.
    Corvane::Mesh* GetMill(int index) const;

protected:
    void LoadDecor() override;
    void TurnWheels(float dt) override;
    void DrawInFront() override;

private:
    Corvane::Mesh* mMills[kMillCount] = {};
};

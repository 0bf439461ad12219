#include "Game/BirdPath.h"

#include "Render/AnimatedSprite.h"

void BirdPath::Load(const std::string& file, const std::string& table)
{
    mPath.Load(file, table);
    if (mPath.GetKeyCount() > 0)
        mPosition = mPath.GetValue(0);
}

void BirdPath::Update(float dt, uint16_t frameCount)
{
    mFrameCounter += dt * mFrameSpeed;
    // Reaching the count starts the beat again from frame 0, however far past it the step went; a counter
    // that is no frame at all (a negative or broken time step) starts again too.
    if (!(mFrameCounter < float(frameCount)) || mFrameCounter < 0.0f)
        mFrameCounter = 0.0f;
    mPath.Update(dt, &mPosition);
}

void BirdPath::Draw(Corvane::AnimatedSprite& bird, float scale) const
{
    bird.DrawFrameRotated(uint16_t(mFrameCounter), mPosition.x, mPosition.y, scale, scale, 0.0f, 0.0f, 0.0f);
}

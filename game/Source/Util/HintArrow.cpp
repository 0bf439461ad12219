/*
 * Wraps a looping mesh set in image mode and draws it shifted so that the picture's tip lands on a
 * given point.
 */
#include "Util/HintArrow.h"

#include "Util/AniMeshContainer.h"
#include "Util/WholeNumber.h"

namespace {

// Where the arrow's tip lies in its picture.
constexpr float kTipX = 118.0f;
constexpr float kTipY = 177.0f;

} // namespace

HintArrow::HintArrow() : mSet(std::make_unique<AniMeshContainer>()) {}

HintArrow::~HintArrow() = default;

void HintArrow::Load(const char* file)
{
    mSet->Load(file, true);
    mSet->SetLoop(true);
}

void HintArrow::Update(float dt)
{
    mSet->Animate(dt);
}

void HintArrow::Draw(const Corvane::Vector2& p)
{
    if (mSet)
        mSet->Draw(Corvane::ToWholePixel(p.x - kTipX), Corvane::ToWholePixel(p.y - kTipY), false, 0);
}

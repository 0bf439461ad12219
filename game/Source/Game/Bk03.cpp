#include "Game/Bk03.h"

#include "Log/LogManager.h"
#include "Render/Mesh.h"
#include "Render/RenderData.h"

namespace {

constexpr uint16_t kWheelSize = 128;
enum Layer { kRiverLayer = 0, kPondLayer = 1 };
// The pond reaches across the whole picture, from just below the river's mouth to under the panel.
constexpr float kPondLeft = 0.0f, kPondRight = 1023.0f, kPondTop = 520.0f, kPondBottom = 710.0f;

} // namespace

// Along the river of the back picture (bk3.jpg), from where it leaves the hills to where it meets the pond;
// the picture's opening is a little narrower, so the mesh's straight edges never show.
const Bk03::RiverRow Bk03::kRiver[kRiverRows] = {
    {178.0f, 452.0f, 480.0f}, {227.0f, 432.0f, 472.0f}, {276.0f, 404.0f, 458.0f}, {325.0f, 372.0f, 440.0f},
    {374.0f, 340.0f, 426.0f}, {423.0f, 344.0f, 446.0f}, {472.0f, 360.0f, 476.0f}, {519.0f, 372.0f, 500.0f},
};

Bk03::Bk03()
    : LevelBackdrop(Scene{"bk03_sky.lua", "bk3.jpg", "bk03_birds.lua", 0.5f, "bk03_water.lua",
                          {{"river_1", -0.01f}, {"pond", -0.005f}}})
{
}

Bk03::~Bk03()
{
    Corvane::LogWrite("Bk03::~Bk03()");
    GiveBack(mWheel);
}

void Bk03::LoadDecor()
{
    if (Corvane::Mesh* river = GetWater(kRiverLayer)) {
        for (int row = 0; row < kRiverRows; ++row) {
            river->SetVertexPos(uint16_t(row), 0, kRiver[row].left, kRiver[row].y);
            river->SetVertexPos(uint16_t(row), 1, kRiver[row].right, kRiver[row].y);
        }
    }
    if (Corvane::Mesh* pond = GetWater(kPondLayer)) {
        pond->SetVertexPos(0, 0, kPondLeft, kPondTop);
        pond->SetVertexPos(0, 1, kPondRight, kPondTop);
        pond->SetVertexPos(1, 0, kPondLeft, kPondBottom);
        pond->SetVertexPos(1, 1, kPondRight, kPondBottom);
    }
    mWheel = MakeWheel("bk03_whell.png", kWheelSize);
    if (mWheel) {
        mWheel->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
        mWheel->SetColour(1.0f, 1.0f, 1.0f, kWheelAlpha);
    }
    mAnimals.Load("bk03_animal.lua", "AllObjects");
}

void Bk03::TurnWheels(float dt)
{
    TurnWheel(mWheel, kWheelSpeed, dt);
}

void Bk03::UpdateDecor(float dt)
{
    mAnimals.Update(dt);
}

void Bk03::DrawOverPicture()
{
    if (mWheel)
        mWheel->Draw(kWheelX, kWheelY);
}

void Bk03::DrawInFront()
{
    mAnimals.Draw();
}

/*
 * Builds the spring backdrop's three windmills as wheel meshes and enlarges the nearest one's
 * vertices. All three turn each update and are drawn at fixed points in front of the scene.
 */
#include "Game/Bk01.h"

#include "Log/LogManager.h"
#include "Render/Mesh.h"

namespace {

constexpr uint16_t kMillSize = 64;
// The third mill stands nearest, so its sails are half as large again.
constexpr float kNearMillScale = 1.5f;
constexpr int kMillX[Bk01::kMillCount] = {268, 236, 148};
constexpr int kMillY[Bk01::kMillCount] = {85, 65, 95};

} // namespace

Bk01::Bk01()
    : LevelBackdrop(Scene{"bk01_sky.lua", "bk1.jpg", "bk01_birds.lua", 1.0f, "bk01_water.lua", {{"Wat1", -0.01f}}})
{
}

Bk01::~Bk01()
{
    Corvane::LogWrite("Bk01::~Bk01()");
    for (Corvane::Mesh* mill : mMills)
        GiveBack(mill);
}

void Bk01::LoadDecor()
{
    for (Corvane::Mesh*& mill : mMills)
        mill = MakeWheel("Mill01.png", kMillSize);
    // Each vertex of the third mill is multiplied by 1.5, so a vertex at 20, -10 moves to 30, -15.
    if (Corvane::Mesh* near = mMills[2]) {
        for (uint16_t row = 0; row < near->GetRows(); ++row) {
            for (uint16_t col = 0; col < near->GetColumns(); ++col) {
                float x = 0.0f, y = 0.0f;
                near->GetVertex(row, col, &x, &y, nullptr, nullptr);
                near->SetVertexPos(row, col, x * kNearMillScale, y * kNearMillScale);
            }
        }
    }
}

Corvane::Mesh* Bk01::GetMill(int index) const
{
    return index >= 0 && index < kMillCount ? mMills[index] : nullptr;
}

void Bk01::TurnWheels(float dt)
{
    for (Corvane::Mesh* mill : mMills)
        TurnWheel(mill, kMillSpeed, dt);
}

void Bk01::DrawInFront()
{
    for (int i = 0; i < kMillCount; ++i)
        if (mMills[i])
            mMills[i]->Draw(kMillX[i], kMillY[i]);
}

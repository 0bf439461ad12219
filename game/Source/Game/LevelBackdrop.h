#pragma once
// What the four level backdrops share: a scrolling water layer, the animated sky, the back picture of the
// playing area and birds on their paths, each scene adding its own wheels and animals through the hooks.
// Every sprite and mesh comes from the sprite manager and goes back to it with the backdrop.

#include <cstdint>
#include <memory>
#include <vector>

#include "Blank.h"

namespace Corvane {
class AnimatedSprite;
class Mesh;
class NullSprite;
class Sprite;
} // namespace Corvane
class BirdPath;

class LevelBackdrop : public Blank {
public:
    // The playing area above the panel, which the back picture covers.
    static constexpr int kPictureWidth = 1024;
    static constexpr int kPictureHeight = 678;
    // Wing beats a second of the first and second bird.
    static constexpr float kBirdFrameSpeeds[2] = {10.0f, 11.0f};

    // The scene of a level file's backdrop kind: 0 to 3 are Bk01 to Bk04, any other kind Bk01, as the
    // field does. Not loaded yet.
    static LevelBackdrop* Create(uint8_t kind);

    ~LevelBackdrop() override;

    void Load() override;
    // The back picture, the sky's and the water's.
    void ListImages(std::vector<std::string>& names) const override;
    void Init() override {}
    bool Update(float dt) override;
    void Draw() override;

    Corvane::AnimatedSprite* GetSky() const { return mSky; }
    Corvane::Sprite* GetPicture() const { return mPicture; }
    Corvane::AnimatedSprite* GetBird() const { return mBird; }
    uint32_t GetBirdCount() const { return uint32_t(mBirds.size()); }
    // Null past the end.
    const BirdPath* GetBirdPath(uint32_t index) const;
    uint32_t GetWaterCount() const { return uint32_t(mWater.size()); }
    // Null past the end.
    Corvane::Mesh* GetWater(uint32_t index) const;

protected:
    // A water mesh of the scene's water file and how fast its texture flows (texture heights a second).
    struct WaterLayer {
        const char* table;
        float speed;
    };
    // The files of a scene; birds and water are optional (null).
    struct Scene {
        const char* sky;
        const char* picture;
        const char* birds;
        float birdScale;
        const char* water;
        std::vector<WaterLayer> layers;
    };

    explicit LevelBackdrop(Scene scene);

    // After the shared parts are loaded: the scene's own.
    virtual void LoadDecor() {}
    // Each update: after the birds, before the water.
    virtual void TurnWheels(float dt) {}
    // Each update: last, after the sky.
    virtual void UpdateDecor(float dt) {}
    // Drawn just above the back picture, under the birds.
    virtual void DrawOverPicture() {}
    // Drawn last, above everything.
    virtual void DrawInFront() {}

    // Hands a sprite or mesh back to the sprite manager, when there still is one.
    static void GiveBack(Corvane::NullSprite* sprite);
    // A square picture on the smallest grid, its edges repeated beyond the picture (so a turning picture
    // needs a clear rim); null without a sprite manager.
    static Corvane::Mesh* MakeWheel(const char* image, uint16_t size);
    // Turns the wheel's picture on by speed x dt radians about its middle; its corners stay where they are.
    static void TurnWheel(Corvane::Mesh* wheel, float speed, float dt);

private:
    Scene mScene;
    Corvane::AnimatedSprite* mSky = nullptr;
    Corvane::Sprite* mPicture = nullptr;
    Corvane::AnimatedSprite* mBird = nullptr;
    std::vector<std::unique_ptr<BirdPath>> mBirds;
    std::vector<Corvane::Mesh*> mWater; // in the order of the scene's layers
};

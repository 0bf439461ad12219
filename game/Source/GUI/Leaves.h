#pragma once
// A bunch of leaves cut from one picture, each placed, scaled and coloured by data, fluttering about its
// own stem. A wind value sets the flutter's rate: a shake raises it at once and it dies down to its base.
// SetColour tints every leaf rather than the sprite.

#include <cstdint>
#include <list>
#include <string>

#include "Render/NullSprite.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {
class LuaObject;
class Sprite;
} // namespace Corvane

class Leaves : public Corvane::NullSprite {
public:
    // The flutter's amplitude in radians: the rate changes with the wind, the swing never does.
    static constexpr float kSwing = 0.0490625f;
    static constexpr float kDefaultVelocity = 0.05f;

    // One source rectangle of the picture and the stem the leaf turns about (offset of the quad's centre).
    struct ScrParamStruct {
        Corvane::Rect rect;
        Corvane::Vector2 centre;
    };

    struct Leaf {
        Corvane::Vector2 position;
        Corvane::Colour colour;
        Corvane::Colour tint;
        int32_t source = 0;
        float baseAngle = 0.0f;
        float scale = 1.0f;
        float phase = 0.0f;
        float angle = 0.0f;
    };

    Leaves();
    ~Leaves() override;

    // Runs the file and reads its global table of that name, when there is one.
    void Load(const std::string& file, const std::string& table);
    // The picture ("Image" and the other sprite keys), "Velocity", "SrcRectList" and "LeavesList".
    void LoadData(const Corvane::LuaObject& table);

    // Raises the wind by n x 0.1, up to five times the base velocity.
    void Shake(uint16_t n);
    void Update(float dt);
    void Draw();

    using Corvane::NullSprite::SetColour;
    void SetColour(float r, float g, float b, float a) override;

    const std::list<Leaf>& GetLeaves() const { return mLeaves; }
    const Corvane::SafeVector<ScrParamStruct>& GetSourceRects() const { return mSources; }
    float GetVelocity() const { return mVelocity; }
    float GetSwingSpeed() const { return mSwingSpeed; }
    float GetWind() const { return mWind; }
    Corvane::Sprite* GetSprite() const { return mSprite; }

private:
    // Leaves whose source rectangle does not exist are dropped (and logged): they could not be drawn.
    void DropLeavesWithoutSource();
    float Limit() const { return 5.0f * mVelocity; }

    Corvane::Sprite* mSprite = nullptr; // the sprite manager's, given back by the destructor
    std::list<Leaf> mLeaves;
    Corvane::SafeVector<ScrParamStruct> mSources;
    float mVelocity = kDefaultVelocity;
    float mSwingSpeed = kDefaultVelocity;
    float mWind = kDefaultVelocity;
};

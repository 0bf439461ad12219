/*
 * Draws a set of leaves from one shared sprite by switching its source rectangle and colour for
 * each leaf. LoadData replaces the sprite and, for each list present, the source rectangles or the
 * leaves. It then drops leaves that name no rectangle, so Draw can index mSources directly. Update
 * eases the wind toward its base velocity and the swing rate toward the wind, then advances each
 * leaf's phase and angle.
 */
#include "GUI/Leaves.h"

#include <algorithm>
#include <cmath>

#include "Log/LogManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

using namespace Corvane;

namespace {

// A step of at most |step| from value towards target.
float Approach(float value, float target, float step)
{
    if (value < target)
        return std::min(value + step, target);
    if (value > target)
        return std::max(value - step, target);
    return value;
}

} // namespace

Leaves::Leaves()
{
    mSources.SetName("Leaves::mSources");
}

Leaves::~Leaves()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSprite);
    mSprite = nullptr;
    mLeaves.clear();
    mSources.clear();
}

void Leaves::Load(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.LoadFile(file, true);
    LuaStackGuard guard(script.GetState());
    LuaObject data = script.GetScriptGlobal(table);
    if (data.IsTable())
        LoadData(data);
}

void Leaves::LoadData(const LuaObject& table)
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        // The old sprite is given back before the new one is made, so a second load does not keep
        // two.
        sprites->DeleteSprite(mSprite);
        mSprite = sprites->CreateSpriteFromTable(table);
    }
    LuaStackGuard guard(table.GetState());
    LuaObject velocity = table.GetByName("Velocity");
    mVelocity = velocity.IsNumber() ? velocity.GetNumber() : kDefaultVelocity;
    // A reload resets the wind and the swing to the new base, so any shake is calmed.
    mSwingSpeed = mWind = mVelocity;

    LuaObject sources = table.GetByName("SrcRectList");
    // A missing list keeps the rectangles of an earlier load; a present one replaces them.
    if (sources.IsTable()) {
        mSources.clear();
        ForEachListValue(sources, [this](const LuaObject& entry) {
            ScrParamStruct source;
            // Entries without all six numbers (rectangle, then stem offset) are skipped.
            if (entry.GetNumbers6(source.rect.left, source.rect.top, source.rect.right, source.rect.bottom,
                                  source.centre.x, source.centre.y))
                mSources.push_back(source);
        });
    }
    LuaObject leaves = table.GetByName("LeavesList");
    if (leaves.IsTable()) {
        mLeaves.clear();
        ForEachListValue(leaves, [this](const LuaObject& entry) {
            Leaf leaf;
            float source = 0.0f;
            // Entries give x, y, base angle, scale, source index and an RGBA colour; one without
            // all nine numbers is skipped.
            if (entry.GetNumbers9(leaf.position.x, leaf.position.y, leaf.baseAngle, leaf.scale, source,
                                  leaf.colour.r, leaf.colour.g, leaf.colour.b, leaf.colour.a)) {
                // Truncated as the data means it; far-out values land outside the list and are dropped.
                leaf.source = std::isfinite(source) && std::fabs(source) < 1e9f ? int32_t(source) : -1;
                leaf.angle = leaf.baseAngle;
                mLeaves.push_back(leaf);
            }
        });
    }
    // Run on every load, because either list may have changed, and new rectangles can leave old
    // leaves pointing past the end.
    DropLeavesWithoutSource();
}

void Leaves::DropLeavesWithoutSource()
{
    const size_t count = mSources.size();
    mLeaves.remove_if([count](const Leaf& leaf) {
        if (leaf.source >= 0 && size_t(leaf.source) < count)
            return false;
        LogWrite("Leaves: a leaf names source rectangle %d of %zu; it is left out", leaf.source, count);
        return true;
    });
}

void Leaves::Shake(uint16_t n)
{
    // A shake of 10 adds 1.0 to the wind, but with base 0.05 the cap of 0.25 holds it there.
    mWind = std::min(mWind + float(n) * 0.1f, Limit());
}

void Leaves::Update(float dt)
{
    const float limit = Limit();
    // The wind falls back by 0.1 per unit of dt and the swing follows it at 0.2, so the swing lags
    // behind the wind; after a shake from 0.05 to 0.25 the wind settles in 2 units of dt. The max
    // keeps the clamp's upper bound from falling below its lower one.
    mWind = std::clamp(Approach(mWind, mVelocity, 0.1f * dt), mVelocity, std::max(limit, mVelocity));
    mSwingSpeed = std::clamp(Approach(mSwingSpeed, mWind, 0.2f * dt), mVelocity, std::max(limit, mVelocity));
    // At the base 0.05 the phase grows by 1 radian per unit of dt.
    const float step = mSwingSpeed * 20.0f * dt;
    for (Leaf& leaf : mLeaves) {
        leaf.phase += step;
        // fabs keeps the swing on one side of the base angle, so the leaf turns out by up to
        // kSwing and back twice per sine period.
        leaf.angle = leaf.baseAngle + kSwing * std::fabs(std::sin(leaf.baseAngle + leaf.phase));
    }
}

void Leaves::Draw()
{
    if (!mSprite)
        return;
    for (const Leaf& leaf : mLeaves) {
        // The sprite is shared, so colour and source are set anew for every leaf; the data colour
        // is multiplied by the leaf's tint.
        mSprite->SetColour(leaf.colour.r * leaf.tint.r, leaf.colour.g * leaf.tint.g, leaf.colour.b * leaf.tint.b,
                           leaf.colour.a * leaf.tint.a);
        // DropLeavesWithoutSource ran after the last change of either list, so leaf.source lies
        // within mSources.
        const ScrParamStruct& source = mSources[uint32_t(leaf.source)];
        mSprite->SetSrcRect(source.rect);
        mSprite->DrawRotated(leaf.position.x, leaf.position.y, leaf.scale, leaf.scale, leaf.angle, source.centre.x,
                             source.centre.y);
    }
}

void Leaves::SetColour(float r, float g, float b, float a)
{
    // The data colours are kept, and Draw multiplies them by this tint; leaves loaded afterwards
    // keep their default tint.
    for (Leaf& leaf : mLeaves)
        leaf.tint = Colour(r, g, b, a);
}

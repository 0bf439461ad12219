/*
 * Keeps the path as keys with cumulative distances, plus the distance travelled so far. Update
 * finds the key segment holding that distance and interpolates linearly within it. Loading either
 * measures straight segment lengths through AddKey or sums the lengths given, and the readers of
 * single keys check their index.
 */
#include "Util/Moveable.h"

#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace Corvane {

Moveable::Moveable()
{
    mKeys.SetName("Moveable");
}

Moveable::~Moveable() = default;

void Moveable::Load(const std::string& file, const std::string& table)
{
    LuaScript::ReadTable(file, table, [this](const LuaObject& object) { LoadFromTable(object); });
}

void Moveable::LoadFromTable(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    LuaObject velocity = table.GetByName("Velocity");
    if (velocity.IsNumber())
        mVelocity = velocity.GetNumber();
    LuaObject loop = table.GetByName("Loop");
    // Loop is on only for exactly 1; any other number turns it off, and a missing value keeps the
    // current setting.
    if (loop.IsNumber())
        mLoop = loop.GetNumber() == 1.0f;

    LuaObject list2 = table.GetByName("List2");
    if (list2.IsTable()) {
        // Keys are replaced only when a list is present, and List2 wins when both are. Entries
        // that cannot be read as numbers are skipped.
        Clear();
        ForEachTableValue(list2, [this](const LuaObject& entry) {
            Vector2 point;
            if (entry.GetNumbers2(point.x, point.y))
                AddKey(point);
        });
        return;
    }
    LuaObject list3 = table.GetByName("List3");
    if (list3.IsTable()) {
        Clear();
        ForEachTableValue(list3, [this](const LuaObject& entry) {
            KeyFrame key;
            float segment = 0.0f;
            if (!entry.GetNumbers3(key.point.x, key.point.y, segment))
                return;
            // Segment lengths 0, 5, 3 give distances 0, 5, 8. The first key's own d becomes its
            // distance, so a path may start ahead of 0.
            key.distance = mKeys.empty() ? segment : mKeys.back().distance + segment;
            mKeys.push_back(key);
        });
    }
}

void Moveable::AddKey(const Vector2& point)
{
    KeyFrame key;
    key.point = point;
    if (!mKeys.empty()) {
        const KeyFrame& last = mKeys.back();
        // The first key's distance stays 0; (0,0) followed by (3,4) gives 5.
        key.distance = last.distance + (point - last.point).Length();
    }
    mKeys.push_back(key);
}

void Moveable::Clear()
{
    mKeys.clear();
}

void Moveable::UpdateDistances()
{
    std::vector<KeyFrame>& keys = mKeys.Elements();
    for (size_t k = 0; k < keys.size(); ++k)
        keys[k].distance = k == 0 ? 0.0f : keys[k - 1].distance + (keys[k].point - keys[k - 1].point).Length();
}

void Moveable::CopyPathFrom(const Moveable& other)
{
    // The source distances are already cumulative: adding them up again would make the copy run ahead
    // of the source from the second segment on.
    mKeys.clear();
    for (const KeyFrame& key : other.mKeys)
        mKeys.push_back(key);
}

Vector2 Moveable::GetValue(uint32_t i) const
{
    if (i >= mKeys.size()) {
        CORVANE_CHECK(false, "index>size (Moveable::GetValue)");
        return Vector2();
    }
    return mKeys[i].point;
}

float Moveable::GetKey(uint32_t i) const
{
    if (i >= mKeys.size()) {
        CORVANE_CHECK(false, "index>size (Moveable::GetKey)");
        return 0.0f;
    }
    return mKeys[i].distance;
}

bool Moveable::Update(float dt, Vector2* out)
{
    const std::vector<KeyFrame>& keys = mKeys.Elements();
    if (keys.empty())
        return false;
    mDistance += mVelocity * dt;

    size_t last = keys.size() - 1;
    size_t i = last;
    // Walks back from the end to the last key whose distance has been reached, or to key 0 when
    // none has.
    while (i > 0 && keys[i].distance > mDistance)
        --i;

    if (keys[last].distance <= mDistance) {
        if (!mLoop) {
            mDistance = keys[last].distance;
            return false;
        }
        // This update still shows the end of the path; the next one starts again from the first key.
        mDistance = 0.0f;
        if (out)
            *out = keys[last].point;
        return true;
    }

    // i is the last key only on a one-key path whose key lies ahead (a "List3" distance).
    size_t j = i < last ? i + 1 : i;
    float span = keys[j].distance - keys[i].distance;
    // Span is 0 only when j is i, because the search takes the last key reached. Setting it to 1
    // keeps the division defined, and the point stays key i's.
    if (span == 0.0f)
        span = 1.0f;
    // Keys at distances 0 and 10 with the distance at 4 give f 0.4, so the point lies 40% of the
    // way from key i to key j.
    float f = (mDistance - keys[i].distance) / span;
    if (out)
        *out = keys[i].point + (keys[j].point - keys[i].point) * f;
    return true;
}

} // namespace Corvane

#include "Util/Animation.h"

#include "Log/LogManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"

namespace Corvane {

static constexpr size_t kMaxKeyFrames = 0xFFFF;

Animation::Animation()
{
    mKeyFrames.SetName("Animation::mKeyFrames");
}

// Elements of a bone's entry: {x, y, frame, angle, scale x, scale y, z, mirror h, mirror v}; any element
// that is missing or no number reads as 0.
static Animation::_BoneKey ReadBoneKey(const LuaObject& entry)
{
    LuaStackGuard guard(entry.GetState());
    float values[9];
    for (int k = 0; k < 9; ++k) {
        LuaObject element = entry.GetByIndex(k + 1);
        values[k] = element.IsNumber() ? element.GetNumber() : 0.0f;
    }
    Animation::_BoneKey key;
    key.mPos = Vector2(values[0], values[1]);
    key.mFrame = values[2];
    key.mAngle = values[3];
    key.mScale = Vector2(values[4], values[5]);
    key.mZ = values[6];
    key.mMirrorH = values[7] != 0.0f;
    key.mMirrorV = values[8] != 0.0f;
    return key;
}

void Animation::Load(Skeleton* skeleton, const std::string& fileName)
{
    mKeyFrames.clear();
    LuaScript script;
    script.LoadFile(fileName);
    lua_State* state = script.GetState();
    LuaStackGuard guard(state);

    LuaObject timeList = script.GetScriptGlobal("TimeList");
    if (!timeList.IsTable())
        return;
    ForEachTableValue(timeList, [this](const LuaObject& step) {
        // Key frames are counted in 16 bits.
        if (step.IsNumber() && mKeyFrames.size() < kMaxKeyFrames)
            mKeyFrames.emplace_back().mTime = step.GetNumber();
    });
    if (!skeleton)
        return;

    const uint16_t boneCount = skeleton->GetBoneCount();
    for (_KeyFrame& keyFrame : mKeyFrames)
        keyFrame.mKeys.reserve(boneCount);
    for (uint16_t b = 0; b < boneCount; ++b) {
        // Read from the file's own globals: a bone may well be named like a library ("table", "string").
        const std::string& name = skeleton->GetBone(b)->GetName();
        LuaStackGuard boneGuard(state);
        LuaObject entries = script.GetScriptGlobal(name);
        if (!entries.IsTable()) {
            LogWrite("Error load Frame: %s", name.c_str());
            continue;
        }
        // The k-th table entry is the bone's key in key frame k; other values are not counted.
        size_t k = 0;
        ForEachTableValue(entries, [&](const LuaObject& entry) {
            if (k < mKeyFrames.size() && entry.IsTable())
                mKeyFrames[uint32_t(k++)].mKeys.push_back(ReadBoneKey(entry));
        });
    }
}

bool Animation::Locate(float time, Position& out) const
{
    const size_t count = mKeyFrames.size();
    if (count == 0)
        return false;
    size_t current = 0;
    float start = 0.0f;
    float reached = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        reached += mKeyFrames[uint32_t(i)].mTime;
        if (reached <= time) {
            current = i;
            start = reached;
        }
    }
    const size_t next = current + 1 < count ? current + 1 : current;
    float step = mKeyFrames[uint32_t(next)].mTime;
    if (step == 0.0f)
        step = 1.0f;
    out.current = uint16_t(current);
    out.next = uint16_t(next);
    out.t = (time - start) / step;
    return true;
}

} // namespace Corvane

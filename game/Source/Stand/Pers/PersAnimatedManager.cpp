/*
 * Tracks which named animation a character plays and how far into it, and writes that with the
 * owner's position into a fixed-size save record. SetAnimation restarts the clock, Update advances
 * it and reports the end, and Load takes the record only when every field checks out.
 */
#include "Pers/PersAnimatedManager.h"

#include <cmath>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

bool PersAnimatedManager::SetAnimation(const std::string& name)
{
    if (name == mName)
        return false;
    mName = name;
    mTime = 0.0f;
    return true;
}

bool PersAnimatedManager::Update(float eltime, uint8_t)
{
    if (mName.empty())
        return false;
    mTime += eltime;
    if (mTime < kDuration)
        return false;
    // A looping animation keeps its overshoot (1.3 becomes 0.3 with a duration of 1); a
    // non-looping one is pinned at kDuration, so every later update returns true again.
    mTime = mLoop ? std::fmod(mTime, kDuration) : kDuration;
    return true;
}

void PersAnimatedManager::Save(SaveWriter& writer) const
{
    for (size_t k = 0; k < kNameBytes; ++k)
        writer.U8(k < mName.size() && k + 1 < kNameBytes ? uint8_t(mName[k]) : 0);
    writer.F32(mPosition ? mPosition->x : 0.0f);
    writer.F32(mPosition ? mPosition->y : 0.0f);
    writer.F32(mTime);
}

void PersAnimatedManager::Load(SaveReader& reader)
{
    std::string name;
    bool ended = false;
    for (size_t k = 0; k < kNameBytes; ++k) {
        const char c = char(reader.U8());
        ended = ended || c == '\0';
        if (!ended)
            name.push_back(c);
    }
    const float x = reader.F32();
    const float y = reader.F32();
    const float time = reader.F32();
    if (!ended || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(time) || time < 0.0f)
        reader.Fail();
    if (reader.Failed())
        return;
    mName = name;
    mTime = time;
    if (mPosition)
        *mPosition = Corvane::Vector2(x, y);
}

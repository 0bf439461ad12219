#pragma once
// A key track of an animated sprite: keys of N values and a time, interpolated linearly on a clock that
// the sprite keeps (one clock for its one running track). What happens at either end of the keys
// depends on the track's mode.

#include <array>
#include <cstddef>
#include <vector>

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace Corvane {

template <size_t N>
class KeyTrack {
public:
    // The N values, then the key's time.
    using Key = std::array<float, N + 1>;
    using Values = std::array<float, N>;

    enum class EndRule {
        Stop,   // go to the last key and take 1 from the rate: a rate of 1 stops there, then runs back
        Repeat, // start again from time 0
        Hold,   // stay on the last key, rate unchanged
        None,
    };

    void Clear() { mKeys.clear(); }
    bool IsEmpty() const { return mKeys.empty(); }
    size_t GetCount() const { return mKeys.size(); }
    // The values reached by the last advance (those of the first key after loading).
    const Values& GetCurrent() const { return mCurrent; }

    void Add(const Key& key)
    {
        mKeys.push_back(key);
        SetCurrent(mKeys.front());
    }

    // Appends every entry of the list that is a table of N + 1 numbers; other entries are skipped.
    void AddFromTable(const LuaObject& list)
    {
        ForEachTableValue(list, [this](const LuaObject& entry) {
            Key key;
            LuaStackGuard guard(entry.GetState());
            for (size_t k = 0; k <= N; ++k) {
                LuaObject value = entry.GetByIndex(int(k) + 1);
                if (!value.IsNumber())
                    return;
                key[k] = value.GetNumber();
            }
            Add(key);
        });
    }

    // Moves the clock by rate x dt, applies the end and start rules and interpolates the current values.
    void Advance(float dt, float& time, float& rate, EndRule end, bool clampAtStart)
    {
        if (mKeys.empty())
            return;
        time += rate * dt;
        float lastTime = mKeys.back()[N];
        // Applied at every advance of a running clock: a Stop track that came to rest at its end (rate 0)
        // takes 1 from its rate once more and runs back, and the start rule sends it forward again. A still
        // clock (a frame in which no time passed) changes no track: with the rules applied, a track at rest
        // would pile up its rate and then run back at that speed.
        const bool still = dt == 0.0f;
        if (time >= lastTime && !still) {
            switch (end) {
            case EndRule::Stop:
                time = lastTime;
                rate -= 1.0f;
                break;
            case EndRule::Repeat:
                time = 0.0f;
                break;
            case EndRule::Hold:
                time = lastTime;
                break;
            case EndRule::None:
                break;
            }
        }
        if (time < 0.0f && clampAtStart && !still) {
            time = 0.0f;
            rate = 1.0f;
        }

        size_t last = mKeys.size() - 1;
        size_t i = last;
        while (i > 0 && mKeys[i][N] > time)
            --i;
        size_t j = i < last ? i + 1 : i;
        const Key& a = mKeys[i];
        const Key& b = mKeys[j];
        float span = b[N] - a[N];
        if (span == 0.0f)
            span = 1.0f;
        float f = (time - a[N]) / span;
        for (size_t k = 0; k < N; ++k)
            mCurrent[k] = a[k] + f * (b[k] - a[k]);
    }

private:
    void SetCurrent(const Key& key)
    {
        for (size_t k = 0; k < N; ++k)
            mCurrent[k] = key[k];
    }

    std::vector<Key> mKeys;
    Values mCurrent{};
};

} // namespace Corvane

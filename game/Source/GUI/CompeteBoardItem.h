#pragma once
// One rival's row on the competitors' board: its progress bar and icon, and the fades, slides and blink by
// which it changes places or drops out.

#include <cstdint>

#include "Util/Vector2.h"

class SaveReader;
class SaveWriter;

class CompeteBoardItem {
public:
    enum State : uint32_t { kIdle = 0, kFadingIn = 1, kMoving = 2, kBlinkingOut = 3, kGone = 4 };
    static constexpr float kStartProgress = 30.0f;
    static constexpr float kFullProgress = 100.0f;
    // Bytes of a row in the saved record.
    static constexpr size_t kRecordSize = 45;

    CompeteBoardItem();
    virtual ~CompeteBoardItem() = default;

    void Reset();
    // Progress += speed, at most full.
    void Advance();
    void Update(float dt);
    // Slides toward the point so that the distance is covered in 0.6 s.
    void MoveTo(float x, float y);
    void Save(SaveWriter& writer) const;
    // Reset, then the saved row; false when a value cannot be trusted (an id outside the rivals', a float
    // that is not finite, the record cut short).
    bool Load(SaveReader& reader);

    uint32_t mId = 15;
    uint32_t mState = kIdle;
    float mSpeed = 0.0f;
    float mProgress = kStartProgress;
    Corvane::Vector2 mPos;
    uint8_t mFlag = 1;
    float mAlpha = 1.0f;
    float mVerticalSpeed = 0.0f;
    Corvane::Vector2 mTarget;
    float mBlinkPhase = 0.0f;
};

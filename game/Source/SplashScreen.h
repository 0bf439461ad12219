#pragma once
// The pictures shown before anything else of the game is loaded: up to four full-screen images one after
// the other, each one second unseen, fading in, shown and fading out over four seconds; a click moves on
// to the next. Pictures that are not there are left out.

#include <cstdint>

#include "Blank.h"
#include "Util/SafeVector.h"

namespace Corvane {
class Sprite;
}

class SplashScreen : public Blank {
public:
    static constexpr float kImageSeconds = 4.0f;

    SplashScreen();
    ~SplashScreen() override;

    // Makes the sprites of "splash2.jpg", "splash1.jpg", "logo1.jpg" and "logo2.jpg" and keeps those that
    // show a picture; with none the splash has ended at once.
    void Load() override;
    void Init() override {}
    // False in the step in which the last image ends.
    bool Update(float eltime) override;
    void Draw() override;

    bool IsRunning() const { return mRunning != 0; }
    // On to the next image at opacity 0.
    void Skip();

    int32_t GetIndex() const { return mIndex; }
    float GetAlpha() const { return mAlpha; }
    size_t GetImageCount() const { return mImages.size(); }

private:
    bool ShowsImage() const { return mRunning && mIndex >= 0 && size_t(mIndex) < mImages.size(); }

    Corvane::SafeVector<Corvane::Sprite*> mImages; // owned by the sprite manager
    int32_t mIndex = -1;
    float mTime = 0.0f;
    float mAlpha = 0.0f;
    uint8_t mRunning = 1;
};

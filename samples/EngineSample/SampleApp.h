#pragma once
// The engine sample: one screen of the generated content (sprites, a JPEG with its alpha companion, a
// nine-slice window frame, baked text in three scripts) with looping music and click sounds, so that a
// person sees the engine work. Everything it shows is described by the files of media/sample.

#include <memory>
#include <string>
#include <vector>

#include "App/Application.h"
#include "Util/Rect.h"

namespace Corvane {
class Sound;
class Text;
} // namespace Corvane

class SampleApp : public Corvane::Application {
public:
    // The content is read from root + "media" and root + "fsdata" ("" : the working folder, as the
    // program runs beside them).
    explicit SampleApp(const std::string& root = "");
    ~SampleApp() override;

    bool Init() override;
    bool Update() override;
    void Render() override;
    void Shutdown() override;

    // Where the sample's window frame stands (its layout's "Pos" and "WinSize").
    const Corvane::Rect& GetWindowArea() const { return mWindowArea; }

private:
    struct Picture;

    // A picture of part of an image at its own size; null (logged by the engine) when the image is missing.
    Picture* AddPicture(const std::string& image, float x, float y, const Corvane::Rect* source);
    void LoadSprites();
    void LoadWindow();
    void LoadTexts();
    void StartSounds();

    std::vector<std::unique_ptr<Picture>> mPictures;
    Picture* mCloud = nullptr;
    Corvane::Rect mCloudArea; // where the cloud rests
    Corvane::Rect mWindowArea;
    Corvane::Rect mButtonArea;
    std::vector<std::unique_ptr<Corvane::Text>> mTexts;
    Corvane::Sound* mClick = nullptr;
    Corvane::Sound* mChime = nullptr;
};

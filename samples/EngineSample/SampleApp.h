#pragma once
// The engine sample: one screen of the generated content (sprites, a cloud mesh from a JPEG with its alpha
// companion, a nine-slice window frame, baked text in three scripts) with looping music and click sounds,
// so that a person sees the engine work. Everything it shows is described by the files of media/sample.

#include <memory>
#include <string>
#include <vector>

#include "App/Application.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class Mesh;
class NullSprite;
class Sound;
class Sprite;
class Text;
} // namespace Corvane

class SampleApp : public Corvane::Application {
public:
    // The content is read from root + "media" and root + "fsdata" ("": the working folder, as the program
    // runs beside them).
    explicit SampleApp(const std::string& root = "");
    ~SampleApp() override;

    bool Init() override;
    bool Update() override;
    void Render() override;
    void Shutdown() override;

    // Where the sample's window frame stands (its layout's "Pos" and "WinSize").
    const Corvane::Rect& GetWindowArea() const { return mWindowArea; }

private:
    void LoadSprites();
    void LoadWindow();
    void LoadTexts();
    void StartSounds();
    void DrawWindow();

    std::vector<Corvane::NullSprite*> mSprites; // owned by the sprite manager
    Corvane::Mesh* mCloud = nullptr;
    Corvane::Vector2 mCloudRest;
    Corvane::Sprite* mFrame = nullptr;
    Corvane::Rect mFrameSource;
    Corvane::Vector2 mCorner;
    Corvane::Rect mWindowArea;
    Corvane::Rect mButtonArea;
    std::vector<std::unique_ptr<Corvane::Text>> mTexts;
    Corvane::Sound* mClick = nullptr;
    Corvane::Sound* mChime = nullptr;
};

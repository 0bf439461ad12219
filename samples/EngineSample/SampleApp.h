#pragma once
// The engine sample: one screen of the generated content (sprites, a cloud mesh from a JPEG with its alpha
// companion, a nine-slice window with buttons, baked text in three scripts, sparkles) with looping music
// and sounds, so that a person sees the engine work. Everything it shows is described by the files of
// media/sample and the sample's entries of strings.xml.

#include <string>
#include <vector>

#include "App/Application.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class GuiContainer;
class Mesh;
class NullSprite;
class ParticleSystem;
class Sound;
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

    // Where the sample's window stands (its layout's "Pos" and "WinSize"); empty until Init.
    Corvane::Rect GetWindowArea() const;
    Corvane::ParticleSystem* GetSparkles() const { return mSparkles; }

private:
    void LoadScene();
    void StartSounds();

    std::vector<Corvane::NullSprite*> mSprites; // owned by the sprite manager
    Corvane::Mesh* mCloud = nullptr;
    Corvane::Vector2 mCloudRest;
    Corvane::ParticleSystem* mSparkles = nullptr; // owned by the particle manager
    Corvane::GuiContainer* mWindow = nullptr;     // the containers are the GUI manager's
    Corvane::GuiContainer* mScreen = nullptr;
    Corvane::Sound* mClick = nullptr;
    Corvane::Sound* mWhoosh = nullptr;
};

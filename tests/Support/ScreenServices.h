#pragma once
// The engine's services a game screen or window needs in a test without a running game, in the order they
// are made (and the reverse order they go): a fixture derives from it and adds its profiles and Main after.
// No string table: the game looks texts up only when one is loaded, so a fixture that wants them adds its
// own LocaleManager and loads it.

#include <memory>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Particle/ParticleManager.h"
#include "Platform/NullAudioDevice.h"
#include "RecordingScene.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"

namespace TestSupport {

struct ScreenServices {
    AssertRecorder asserts;
    Corvane::FileSysManager files;
    RecordingScene scene;
    Corvane::SpriteManager sprites;
    Corvane::FontManager fonts;
    Corvane::ParticleManager particles;
    Corvane::SoundManager sounds{std::make_unique<Corvane::Platform::NullAudioDevice>(), false};
    Corvane::InputManager input{nullptr};
    Corvane::GuiManager gui;
};

} // namespace TestSupport

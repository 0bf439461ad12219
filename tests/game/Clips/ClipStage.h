#pragma once
// The clip tests' world: the engine's managers over the shipped content, as the game makes them, a clock
// that moves only when a test says, a log read back, and a folder whose files stand in front of the
// shipped ones of the same name (a broken set, say).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Platform/Clock.h"
#include "RecordingScene.h"
#include "Render/SpriteManager.h"
#include "TestSupport.h"

class ClipStage : public ::testing::Test {
protected:
    static constexpr const char* kFront = "front";

    ClipStage()
    {
        std::filesystem::remove_all(kFront);
        std::filesystem::create_directories(kFront);
        Corvane::Platform::SetCounterSource([this] { return mNow; });
        timer = std::make_unique<Corvane::TimerManager>();
        files.AddPath(kFront);
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
        strings.Load("strings.xml");
    }
    ~ClipStage() override
    {
        Corvane::Platform::SetCounterSource(nullptr);
        std::filesystem::remove_all(kFront);
    }

    // The clock moves on by seconds (back, when negative); the timer takes that as its frame.
    void Tick(float seconds)
    {
        mNow += int64_t(double(seconds) * double(Corvane::Platform::PerformanceFrequency()));
        timer->Update();
    }
    // A file in front of the shipped one of its name.
    static void PutInFront(const std::string& name, const std::string& text)
    {
        TestSupport::WriteFile(std::string(kFront) + "/" + name, text);
    }
    static std::string Log() { return TestSupport::ReadFile("log.log"); }
    static size_t LogLinesWith(const std::string& text)
    {
        const std::string log = Log();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    TestSupport::AssertRecorder asserts;
    // "w" starts the log afresh for each test.
    Corvane::LogManager log{Corvane::LogManager::LOG_FILE};
    Corvane::FileSysManager files;
    Corvane::LocaleManager strings;
    TestSupport::RecordingScene scene;
    Corvane::SpriteManager sprites;
    Corvane::FontManager fonts;
    Corvane::InputManager input{nullptr};
    Corvane::GuiManager gui;
    Corvane::ParticleManager particles;
    std::unique_ptr<Corvane::TimerManager> timer;

private:
    int64_t mNow = 1000;
};

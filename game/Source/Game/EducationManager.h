#pragma once
// Holds the running tutorial and runs it only while the screen it belongs to is current; answers the
// storehouse window's and the map shop's questions about the tip on screen, and keeps the settings'
// tutorial switch.

#include <cstdint>
#include <memory>
#include <string>

class Education;

class EducationManager {
public:
    EducationManager();
    ~EducationManager();

    // Replaces the running tutorial with a fresh one of the script's, for the screen of that index: a level
    // started again teaches its lessons again.
    void Start(const std::string& script, uint16_t screen, bool enabled);
    void Destroy();
    void Update(float dt);
    void SetTipsEnabled(bool enabled);
    bool IsEventPending() const;
    int32_t GetLocalIndex() const;
    int32_t GetGroupIndex() const;
    bool IsCurrentEventTimed() const;
    // The settings' tutorial switch.
    void SetEnabled(uint8_t enabled) { mEnabled = enabled; }
    uint8_t IsEnabled() const { return mEnabled; }
    // The running tutorial's script, "" when none runs.
    const std::string& GetScript() const;
    Education* GetEducation() const { return mEducation.get(); }
    // Tests put a tutorial of their own in place.
    void Adopt(std::unique_ptr<Education> education, uint16_t screen);

private:
    std::unique_ptr<Education> mEducation;
    uint16_t mScreen = 0;
    uint8_t mEnabled = 1;
};

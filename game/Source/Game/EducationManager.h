#pragma once
// Holds the running tutorial and runs it only while the screen it belongs to is current; answers the
// storehouse window's and the map shop's questions about the tip on screen, and keeps the settings'
// tutorial switch.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>

class Education;

class EducationManager {
public:
    EducationManager();
    ~EducationManager();

    // Replaces the running tutorial with the script's, for the screen of that index.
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
    // A level's lessons the player has finished stay finished when the level starts again in this run:
    // a restart does not teach again what she has just done. Kept by player, script and lesson.
    void RememberFinished();

    std::unique_ptr<Education> mEducation;
    std::set<std::tuple<uint32_t, std::string, int32_t>> mFinished;
    // Whose the running tutorial is: the player may change before the next one starts.
    uint32_t mPlayer = 0;
    uint16_t mScreen = 0;
    uint8_t mEnabled = 1;
};

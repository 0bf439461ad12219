#pragma once
// Stand-in for the tutorial holder: no tutorial runs yet; it remembers which tutorial script a level asked
// for, and its on/off flag is kept for the settings.

#include <cstdint>
#include <string>

class EducationManager {
public:
    void Update(float) {}
    void SetEnabled(uint8_t enabled) { mEnabled = enabled; }
    uint8_t IsEnabled() const { return mEnabled; }
    // Replaces the running tutorial with the script's, for the screen of that index.
    void Start(const std::string& script, uint16_t screen, bool enabled) { mScript = script; }
    // Ends the running tutorial, if any.
    void Destroy() { mScript.clear(); }
    // True while a tip of the running tutorial shows: never, for now.
    bool IsEventPending() const { return false; }
    // Lets the running tutorial's tips show or not; nothing without one.
    void SetTipsEnabled(bool enabled) { mTipsEnabled = enabled; }
    bool AreTipsEnabled() const { return mTipsEnabled; }
    // The running tutorial's script, "" when none runs.
    const std::string& GetScript() const { return mScript; }
    // Where the tip on screen stands in the tutorial, for the storehouse window: none is.
    int32_t GetLocalIndex() const { return -1; }
    int32_t GetGroupIndex() const { return -1; }

private:
    std::string mScript;
    bool mTipsEnabled = false;
    uint8_t mEnabled = 1;
};

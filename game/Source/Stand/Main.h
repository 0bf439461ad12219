#pragma once
// Stand-in: the screen list, as far as the profiles use it. Tests set its members directly.

#include <cstdint>

#include "NamedContainer.h"
#include "Util/Singleton.h"

class WindowManager;
class EducationManager;

class Main : public NamedContainer, public Corvane::Singleton<Main> {
public:
    uint16_t GetCurrent() const { return mCurrent; }
    void SetCurrent(uint16_t index) { mCurrent = index; }
    void ShowWindow(uint8_t id) { mShownWindow = id; }
    uint8_t GetCurrentWindow() const { return mShownWindow; }
    WindowManager* GetWindowManager() { return mWindowManager; }
    EducationManager* GetEducationManager() { return mEducation; }

    uint16_t mCurrent = 2;
    uint8_t mShownWindow = 16;
    WindowManager* mWindowManager = nullptr;
    EducationManager* mEducation = nullptr;
};

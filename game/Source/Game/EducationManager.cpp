/*
 * Owns at most one tutorial and forwards each frame's update to it only while Main's current
 * screen is the one it was started for. Start builds a fresh tutorial, turns on level rules only
 * for screen 0, then runs Init, Load and the tip switch in that order. Queries return neutral
 * values when there is no tutorial: -1, false or an empty string.
 */
#include "Game/EducationManager.h"

#include "Game/Education.h"
#include "Main.h"

namespace {
constexpr uint16_t kGameScreen = 0;
} // namespace

EducationManager::EducationManager() = default;

EducationManager::~EducationManager() = default;

void EducationManager::Start(const std::string& script, uint16_t screen, bool enabled)
{
    mScreen = screen;
    mEducation.reset();
    mEducation = std::make_unique<Education>(script);
    mEducation->SetLevelRules(screen == kGameScreen);
    mEducation->Init();
    mEducation->Load();
    // This comes after Load, so when the switch is off the current hint is hidden.
    mEducation->SetTipsEnabled(enabled);
}

void EducationManager::Adopt(std::unique_ptr<Education> education, uint16_t screen)
{
    mScreen = screen;
    mEducation = std::move(education);
}

void EducationManager::Destroy()
{
    mEducation.reset();
}

void EducationManager::Update(float dt)
{
    const Main* main = Main::GetSingletonPtr();
    if (mEducation && mEnabled && main && main->GetCurrent() == mScreen)
        mEducation->Update(dt);
}

void EducationManager::SetTipsEnabled(bool enabled)
{
    if (mEducation)
        mEducation->SetTipsEnabled(enabled);
}

bool EducationManager::IsEventPending() const
{
    if (!mEducation || !mEnabled)
        return false;
    const EducationEvent* event = mEducation->GetCurrentEvent();
    // Pending means the current tip is armed or already shown.
    return event && event->startTime != EducationEvent::kUnarmed;
}

int32_t EducationManager::GetLocalIndex() const
{
    return mEducation ? mEducation->GetLocalIndex() : -1;
}

int32_t EducationManager::GetGroupIndex() const
{
    return mEducation ? mEducation->GetGroupIndex() : -1;
}

bool EducationManager::IsCurrentEventTimed() const
{
    return mEducation && mEducation->IsCurrentEventTimed();
}

const std::string& EducationManager::GetScript() const
{
    // A static empty string keeps the returned reference valid.
    static const std::string kNone;
    return mEducation ? mEducation->GetScript() : kNone;
}

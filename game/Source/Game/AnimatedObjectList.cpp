/*
 * Owns a list of AnimatedObject pointers, filled from a Lua table or by Add, and deletes them on
 * destruction. Load makes one object per table entry from seven positional fields with defaults.
 * Update and Draw go to every object in list order, and the helpers run Start or Stop on chosen
 * objects after a size check.
 */
#include "Game/AnimatedObjectList.h"

#include "Game/AnimatedObject.h"
#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace {

float NumberAt(const Corvane::LuaObject& entry, int index, float fallback)
{
    Corvane::LuaStackGuard guard(entry.GetState());
    Corvane::LuaObject value = entry.GetByIndex(index);
    return value.IsNumber() ? value.GetNumber() : fallback;
}

} // namespace

AnimatedObjectList::AnimatedObjectList()
{
    mObjects.SetName("AnimatedObjectList");
}

AnimatedObjectList::~AnimatedObjectList()
{
    for (AnimatedObject* object : mObjects)
        delete object;
    mObjects.clear();
}

void AnimatedObjectList::Add(AnimatedObject* object)
{
    if (object)
        mObjects.push_back(object);
}

void AnimatedObjectList::Load(const std::string& file, const std::string& table)
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    const bool found = Corvane::LuaScript::ReadTable(file, table, [&](const Corvane::LuaObject& list) {
        Corvane::ForEachTableValue(list, [&](const Corvane::LuaObject& entry) {
            if (!entry.IsTable())
                return;
            Corvane::LuaStackGuard guard(entry.GetState());
            float x = 0.0f, y = 0.0f;
            Corvane::LuaObject ex = entry.GetByIndex(1);
            Corvane::LuaObject ey = entry.GetByIndex(2);
            // Both coordinates must be numbers; if either is missing, the object sits at 0, 0.
            if (ex.IsNumber() && ey.IsNumber()) {
                x = ex.GetNumber();
                y = ey.GetNumber();
            }
            Corvane::LuaObject name = entry.GetByIndex(3);
            const std::string animation = name.IsString() ? name.GetString() : "empty";
            // Missing numbers take their defaults: a pause of 3 seconds, scale 1, enabled and
            // alpha 1. So { 100, 50, "cow" } gives an enabled cow at 100, 50 with a 3-second
            // pause.
            const float pause = NumberAt(entry, 4, 3.0f);
            const float scale = NumberAt(entry, 5, 1.0f);
            // Any nonzero number enables the object; 0 makes it disabled.
            const bool enabled = NumberAt(entry, 6, 1.0f) != 0.0f;
            const float alpha = NumberAt(entry, 7, 1.0f);
            Corvane::AnimatedSprite* sprite = sprites->LoadAnimatedSprite(file, animation);
            // Objects are appended, so a second Load adds to the ones already listed.
            mObjects.push_back(new AnimatedObject(x, y, sprite, pause, scale, enabled, alpha));
        });
    });
    if (!found)
        Corvane::LogWrite("AnimatedObjectList: no table %s in %s", table.c_str(), file.c_str());
}

bool AnimatedObjectList::Update(float dt)
{
    for (AnimatedObject* object : mObjects)
        object->Update(dt);
    return true;
}

void AnimatedObjectList::Draw()
{
    for (AnimatedObject* object : mObjects)
        object->Draw();
}

bool AnimatedObjectList::ForFirstThree(void (AnimatedObject::*step)())
{
    // With fewer than three objects nothing runs, so the three are started or stopped together or
    // not at all.
    if (mObjects.size() < 3)
        return false;
    for (uint32_t i = 0; i < 3; ++i)
        (mObjects[i]->*step)();
    return true;
}

bool AnimatedObjectList::PlayFirstThree()
{
    return ForFirstThree(&AnimatedObject::Start);
}

bool AnimatedObjectList::StopFirstThree()
{
    return ForFirstThree(&AnimatedObject::Stop);
}

bool AnimatedObjectList::Stop(uint32_t index)
{
    if (index >= mObjects.size())
        return false;
    mObjects[index]->Stop();
    return true;
}

AnimatedObject* AnimatedObjectList::Get(uint32_t index) const
{
    return index < mObjects.size() ? mObjects[index] : nullptr;
}

#include "Util/HintManager.h"

#include <lua.hpp>

#include "App/InputManager.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/Colour.h"
#include "Util/HintItem.h"

namespace {

// A shown hint's timer runs ten times faster than the wait, from its delay up to full opacity.
constexpr float kFadeRate = 10.0f;
constexpr float kFadeEnd = 3.0f;
// The tutorial's hints start their wait this far on.
constexpr float kTutorialHeadStart = 1.1f;
// How far inside an object's edge a hint hung from that edge points.
constexpr float kEdgeInset = 30.0f;

} // namespace

HintManager::HintManager()
{
    mIndex.SetName("HintManager index list");
    Reset();
}

HintManager::~HintManager()
{
    mHasCurrent = false;
    mHints.clear();
    mIndex.clear();
}

void HintManager::Reset()
{
    mHasCurrent = false;
    mRequested = 0;
    mPriority = kPriorityNormal;
}

void HintManager::Load()
{
    LoadFile("GameHint.lua", false);
    LoadFile("CharacterHint.lua", true);
    LoadFile("MapHint.lua", false);
}

void HintManager::LoadFile(const std::string& file, bool addToIndex)
{
    Corvane::LuaScript script;
    if (script.LoadFile(file) != 0)
        return;
    Corvane::LuaStackGuard guard(script.GetState());
    Corvane::LuaObject list = script.GetScriptGlobal("HintList");
    Corvane::ForEachListValue(list, [&](const Corvane::LuaObject& value) {
        if (lua_type(value.GetState(), value.GetIndex()) != LUA_TSTRING)
            return;
        const std::string name = value.GetString();
        if (!mHints.count(name)) {
            auto item = std::make_unique<HintItem>();
            item->Parse(script, file, name);
            Entry& entry = mHints[name];
            entry.item = std::move(item);
        }
        if (addToIndex)
            mIndex.push_back(name);
    });
}

HintManager::Entry* HintManager::Find(const std::string& name)
{
    auto found = mHints.find(name);
    if (found != mHints.end())
        return &found->second;
    // Asked for every frame by its requester: one line is enough.
    if (mUnknown.insert(name).second)
        Corvane::LogWrite("Unknown hint %s (HintManager::GetByName)", name.c_str());
    return nullptr;
}

HintItem* HintManager::GetByName(const std::string& name)
{
    Entry* entry = Find(name);
    return entry ? entry->item.get() : nullptr;
}

void HintManager::ShowHint(const std::string& name, const Corvane::Vector2& point, int32_t priority, int32_t corner)
{
    mRequested = 1;
    auto found = mHints.find(name);
    if (found == mHints.end()) {
        Find(name);
        return;
    }
    if ((mHasCurrent && found == mCurrent) || mPriority > priority)
        return;
    Entry& entry = found->second;
    mPriority = priority;
    if (mHasCurrent) {
        mCurrent->second.pending = 0;
        mCurrent->second.timer = 0.0f;
        if (priority != kPriorityTutorial)
            entry.timer = 0.0f;
        mHasCurrent = false;
    }
    // Only a new request gets the head start: one that waits already keeps its wait.
    if (priority == kPriorityTutorial && !entry.pending)
        entry.timer = kTutorialHeadStart;
    entry.item->SetPosition(point, corner);
    entry.pending = 1;
}

void HintManager::ShowHintAtEdge(const std::string& name, const Corvane::Rect& area, bool sideways)
{
    Corvane::Vector2 at((area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f);
    const Entry* entry = Find(name);
    int32_t corner = HintItem::AutoCornerAt(at);
    if (entry && entry->item->IsCornerFixed())
        corner = entry->item->GetCorner();
    if (sideways) {
        const float shift = area.Width() / 2.0f - kEdgeInset;
        at.x += corner == HintItem::kUpLeft || corner == HintItem::kDownLeft ? -shift : shift;
    } else {
        const float shift = area.Height() / 2.0f - kEdgeInset;
        at.y += corner == HintItem::kUpLeft || corner == HintItem::kUpRight ? -shift : shift;
    }
    // The corner goes with the request: picked again for the moved point, it could turn the window back
    // over the object.
    ShowHint(name, at, kPriorityNormal, corner);
}

void HintManager::ShowByIndex(uint16_t index, const Corvane::Vector2& point)
{
    if (index < mIndex.size())
        ShowHint(mIndex[index], point, kPriorityNormal);
}

void HintManager::HideCurrent()
{
    if (!mHasCurrent)
        return;
    mCurrent->second.pending = 0;
    mCurrent->second.timer = 0.0f;
    mPriority = kPriorityNormal;
    mHasCurrent = false;
}

void HintManager::Update(float dt)
{
    if (mRequested == 0) {
        HideCurrent();
        // Also when the request never became a shown hint: an abandoned tutorial request must not keep
        // every other hint out.
        mPriority = kPriorityNormal;
    }
    if (mHasCurrent) {
        Entry& entry = mCurrent->second;
        entry.timer += kFadeRate * dt;
        if (entry.timer > kFadeEnd)
            entry.timer = kFadeEnd;
        entry.item->Update(dt);
    } else {
        for (auto it = mHints.begin(); it != mHints.end(); ++it) {
            Entry& entry = it->second;
            if (!entry.pending)
                continue;
            if (mRequested == 0) {
                entry.pending = 0;
                entry.timer = 0.0f;
                return;
            }
            entry.timer += dt;
            const float delay = entry.item->GetDelay();
            if (entry.timer > delay) {
                // Shown from now on; the request stays counted for this frame.
                entry.timer = delay;
                mCurrent = it;
                mHasCurrent = true;
                entry.item->Update(dt);
                return;
            }
        }
    }
    mRequested = 0;
}

float HintManager::GetCurrentAlpha() const
{
    if (!mHasCurrent)
        return 0.0f;
    const float timer = mCurrent->second.timer;
    return timer > 1.0f ? timer - 2.0f : 0.0f;
}

void HintManager::Draw()
{
    const float alpha = GetCurrentAlpha();
    // Below zero nothing would show.
    if (mHasCurrent && alpha > 0.0f)
        mCurrent->second.item->Draw(Corvane::Colour(1.0f, 1.0f, 1.0f, alpha));
}

bool HintManager::IsCurrent(const std::string& name) const
{
    return mHasCurrent && mCurrent->first == name;
}

bool HintManager::IsPending(const std::string& name) const
{
    auto found = mHints.find(name);
    return found != mHints.end() && found->second.pending != 0;
}

std::string HintManager::GetCurrentName() const
{
    return mHasCurrent ? mCurrent->first : std::string();
}

HintManager* HintsAtMouse(Corvane::Vector2* mouse)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
    HintManager* hints = main ? main->GetHintManager() : nullptr;
    if (!input || !hints)
        return nullptr;
    *mouse = input->GetMousePos();
    return hints;
}

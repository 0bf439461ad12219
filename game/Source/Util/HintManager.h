#pragma once
// Every pop-up hint of the game, by name, and the one on screen. Whoever wants a hint asks for it every
// frame; the manager waits the hint's delay, fades it in, lets the tutorial's requests outrank the others
// and hides the hint in the first frame nobody asks. Main owns it, loads it at start-up and runs it once a
// frame.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Util/Rect.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

class HintItem;

class HintManager {
public:
    // Entities and panels ask with the first, the tutorial with the second.
    static constexpr int32_t kPriorityNormal = 1;
    static constexpr int32_t kPriorityTutorial = 2;

    HintManager();
    ~HintManager();

    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    // Nothing shown, nothing asked, the normal priority.
    void Reset();
    // "GameHint.lua", "CharacterHint.lua" (whose names also make the index list) and "MapHint.lua".
    void Load();
    // Adds the hints of the file's "HintList" (a missing file or list adds none); a name already known keeps
    // its first definition. With addToIndex each listed name also joins the index list.
    void LoadFile(const std::string& file, bool addToIndex);

    // Null for a name no hint file defines (logged once per name).
    HintItem* GetByName(const std::string& name);
    // Asks for the hint at the point this frame, its window on the given side of the point (by default the
    // hint's own choice); refused when the name is unknown, the hint already shows or a hint of higher priority
    // shows or waits.
    void ShowHint(const std::string& name, const Corvane::Vector2& point, int32_t priority, int32_t corner = -1);
    // Asks for the hint over an object's area, hung from the area's edge: the corner is the one the hint takes
    // for the area's middle, and the point moves from the middle toward the side the window lies on, by half
    // the area's width (sideways) or height (not sideways) less 30, so the arrow points at the object's edge.
    void ShowHintAtEdge(const std::string& name, const Corvane::Rect& area, bool sideways);
    // The hint of the index list's entry (the customers' hints, in kind order); nothing past the list.
    void ShowByIndex(uint16_t index, const Corvane::Vector2& point);
    void HideCurrent();
    void Update(float dt);
    void Draw();

    // What tests and the tutorial look at.
    bool IsCurrent(const std::string& name) const;
    bool IsPending(const std::string& name) const;
    // The name of the hint on screen, "" for none.
    std::string GetCurrentName() const;
    // The current hint's alpha as Draw uses it (0 without one).
    float GetCurrentAlpha() const;
    int32_t GetPriority() const { return mPriority; }
    size_t GetCount() const { return mHints.size(); }
    const Corvane::SafeVector<std::string>& GetIndexList() const { return mIndex; }

private:
    struct Entry {
        std::unique_ptr<HintItem> item;
        float timer = 0.0f; // the wait toward the delay, then the fade
        uint8_t pending = 0;
    };
    using Table = std::map<std::string, Entry>;

    Entry* Find(const std::string& name);

    Table mHints;
    Table::iterator mCurrent;
    bool mHasCurrent = false;
    uint8_t mRequested = 0;
    Corvane::SafeVector<std::string> mIndex;
    int32_t mPriority = kPriorityNormal;
    std::set<std::string> mUnknown; // names already reported
};

// The game's hint manager, with the pointer's place in *mouse, for whoever asks a hover hint this frame;
// null (and *mouse untouched) while the game has no hint manager or no input yet.
HintManager* HintsAtMouse(Corvane::Vector2* mouse);

#pragma once
// Stand-in for the loot bags a caught thief drops: the bags are kept, saved and go after five seconds;
// they are neither drawn nor clickable yet.

#include <cstdint>
#include <list>

#include "Blank.h"
#include "Game/ClickableObject.h"
#include "Game/SaveableObject.h"
#include "Util/Vector2.h"

class ThiefBag : public Blank, public ClickableObject, public SaveableObject {
public:
    static constexpr uint8_t kType = 137;
    static constexpr float kLifetime = 5.0f;

    struct Item {
        uint8_t hovered = 0;
        float speedY = 0.0f;
        Corvane::Vector2 position;
        float frame = 0.0f;
        float timer = 0.0f;
    };

    ThiefBag() { SetType(kType); }

    using SaveableObject::Load;
    void Load() override {}
    void Init() override {}
    bool Update(float eltime) override;
    void Draw() override {}

    void ChangeGui() override {}
    void OnGuiEvent() override {}
    bool HitTest(const Corvane::Vector2&) override { return false; }

    // A bag thrown up from the point.
    void AddBag(const Corvane::Vector2& position);
    const std::list<Item>& GetBags() const { return mBags; }

    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    std::list<Item> mBags;
};

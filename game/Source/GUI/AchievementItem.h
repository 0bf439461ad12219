#pragma once
// One row of the achievements window: the achievement's picture, title, description, progress with its
// bar, and prize, drawn clipped to the window's view; a row not yet won is greyed over.

#include <cstdint>
#include <string>

#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class LuaObject;
class Sprite;
class Text;
}
class AchievementRecord;

class AchievementItem {
public:
    // The pictures and fonts every row shares (the window's).
    struct Shared {
        Corvane::Sprite* bar = nullptr;
        Corvane::Sprite* barBack = nullptr;
        Corvane::Sprite* mountWon = nullptr;
        Corvane::Sprite* mountNotWon = nullptr;
        Corvane::Sprite* greyQuad = nullptr;
        Corvane::Text* header = nullptr;
        Corvane::Text* description = nullptr;
        Corvane::Text* progress = nullptr; // the header's font stands in when there is none
        Corvane::Text* prize = nullptr;
    };

    static constexpr float kBarWidth = 170.0f;

    AchievementItem() = default;
    virtual ~AchievementItem() = default;

    // "Image" ("Enabled", "Disabled") and "useProgress" of a definitions entry.
    void Load(const Corvane::LuaObject& entry);
    void SetShared(const Shared& shared) { mShared = shared; }
    void SetDataSource(AchievementRecord* record) { mData = record; }
    AchievementRecord* GetDataSource() const;
    void SetPosition(const Corvane::Vector2& pos) { mPosition = pos; }
    bool UsesProgress() const { return mUseProgress != 0; }

    // Clipped to the view, every part at the window's alpha.
    void Draw(const Corvane::Rect& clip, float alpha);

    // "7/10", "12K/50K": a count above 1000 in whole thousands.
    static std::string ProgressText(uint32_t progress, uint32_t maxProgress);
    // The bar's drawn width: full when won or when there is no goal.
    static float BarWidth(uint32_t progress, uint32_t maxProgress, bool won);

private:
    void DrawText(Corvane::Text* text, const std::u16string& value, const std::string& caption,
                  const Corvane::Rect& clip, float alpha);

    Corvane::Sprite* mEnabled = nullptr;  // the sprite manager's
    Corvane::Sprite* mDisabled = nullptr;
    Shared mShared;
    Corvane::Vector2 mPosition;
    uint8_t mUseProgress = 1;
    AchievementRecord* mData = nullptr; // the achievement system's
};

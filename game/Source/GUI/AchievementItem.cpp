/*
 * Draws one achievement row from its record and from sprites and fonts shared with the window.
 * Load takes the row's own enabled and disabled pictures and its progress switch. Draw lays parts
 * in order: the won mount, the picture, the texts, the progress bar and the prize. For a row not
 * yet won it then adds a grey quad, the disabled picture and the not-won mount on top. Shared
 * sprites and fonts are changed for each row's draw and put back afterwards.
 */
#include "GUI/AchievementItem.h"

#include <algorithm>

#include "GUI/AchievementRecord.h"
#include "GUI/StringToWString.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace {

// Where the parts of a row stand from its top-left corner.
const Corvane::Vector2 kPictureOffset(20.0f, 12.0f);
const Corvane::Vector2 kBarOffset(295.0f, 99.0f);
const Corvane::Vector2 kGreyOffset(10.0f, 6.0f);

// Only counts above 1000 are shortened, and the thousands are truncated: 12500 gives "12K", 1999
// gives "1K", and 1000 stays "1000".
std::string CountText(uint32_t value) { return value > 1000 ? std::to_string(value / 1000) + "K" : std::to_string(value); }

void DrawClippedAt(Corvane::Sprite* sprite, const Corvane::Vector2& pos, const Corvane::Rect& clip, float alpha)
{
    if (!sprite)
        return;
    const Corvane::Colour colour = sprite->GetColour();
    // The sprite's alpha is overwritten and not restored; each draw sets it again.
    sprite->SetColour(colour.r, colour.g, colour.b, alpha);
    sprite->DrawClip(clip, pos.x, pos.y);
}

} // namespace

void AchievementItem::Load(const Corvane::LuaObject& entry)
{
    if (!entry.IsTable())
        return;
    Corvane::LuaStackGuard guard(entry.GetState());
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    const Corvane::LuaObject image = entry.GetByName("Image");
    if (sprites && image.IsTable()) {
        const Corvane::LuaObject enabled = image.GetByName("Enabled");
        if (enabled.IsTable())
            mEnabled = sprites->CreateSpriteFromTable(enabled);
        const Corvane::LuaObject disabled = image.GetByName("Disabled");
        if (disabled.IsTable())
            mDisabled = sprites->CreateSpriteFromTable(disabled);
    }
    const Corvane::LuaObject useProgress = entry.GetByName("useProgress");
    // Only a numeric 0 turns progress off; a missing key or any other type leaves it on.
    mUseProgress = useProgress.IsNumber() && useProgress.GetNumber() == 0 ? 0 : 1;
}

AchievementRecord* AchievementItem::GetDataSource() const
{
    // The result is logged but still returned, so callers must check for null.
    if (!mData)
        Corvane::LogWrite("AchievementItem::GetDataSource() mData == NULL ");
    return mData;
}

std::string AchievementItem::ProgressText(uint32_t progress, uint32_t maxProgress)
{
    return CountText(progress) + "/" + CountText(maxProgress);
}

float AchievementItem::BarWidth(uint32_t progress, uint32_t maxProgress, bool won)
{
    if (won || maxProgress == 0)
        return kBarWidth;
    // The fraction is capped at 1, so overshoot never draws past the bar. For example, 7 of 10
    // gives 0.7 × 170 = 119.
    return std::min(1.0f, float(progress) / float(maxProgress)) * kBarWidth;
}

void AchievementItem::DrawText(Corvane::Text* text, const std::u16string& value, const std::string& caption,
                               const Corvane::Rect& clip, float alpha)
{
    if (!text)
        return;
    // The shared font is placed for this row, drawn, and put back.
    const Corvane::Rect area = text->GetTextArea();
    const Corvane::Colour colour = text->GetColour();
    // The font's area is row-relative and is moved by the row's position. The original area, alpha
    // and an empty clip are restored afterwards so the next row starts from the same state.
    text->SetTextArea(Corvane::Rect(area.left + mPosition.x, area.top + mPosition.y, area.right + mPosition.x,
                                    area.bottom + mPosition.y));
    text->SetText(value);
    text->SetCaption(caption);
    text->SetClipRect(clip);
    text->SetAlpha(colour.a * alpha);
    text->Draw();
    text->SetAlpha(colour.a);
    text->SetTextArea(area);
    text->SetClipRect(Corvane::Rect());
}

void AchievementItem::Draw(const Corvane::Rect& clip, float alpha)
{
    const AchievementRecord* record = GetDataSource();
    if (!record)
        return;
    const bool won = record->IsWon();
    DrawClippedAt(mShared.mountWon, mPosition, clip, alpha);
    if (won)
        DrawClippedAt(mEnabled, mPosition + kPictureOffset, clip, alpha);
    DrawText(mShared.header, u"", record->GetHeader(), clip, alpha);
    DrawText(mShared.description, u"", record->GetDescription(), clip, alpha);
    if (mUseProgress) {
        // When no progress font was loaded, the header font draws the count.
        Corvane::Text* font = mShared.progress ? mShared.progress : mShared.header;
        DrawText(font, StringToWString(ProgressText(record->GetProgress(), record->GetMaxProgress())), "", clip, alpha);
        DrawClippedAt(mShared.barBack, mPosition + kBarOffset, clip, alpha);
        if (Corvane::Sprite* bar = mShared.bar) {
            const Corvane::Rect full = bar->GetSrcRect();
            Corvane::Rect part = full;
            // The bar is trimmed through its source rectangle, so only the left part of the image
            // shows. The full rectangle is put back after drawing.
            part.right = part.left + BarWidth(record->GetProgress(), record->GetMaxProgress(), won);
            const Corvane::Colour colour = bar->GetColour();
            bar->SetColour(colour.r, colour.g, colour.b, alpha);
            const Corvane::Vector2 pos = mPosition + kBarOffset;
            bar->SetSrcRect(part);
            bar->DrawClip(clip, pos.x, pos.y);
            bar->SetSrcRect(full);
        }
    }
    DrawText(mShared.prize, StringToWString(std::to_string(record->GetPrize())), "", clip, alpha);
    // These are drawn last, so they cover the picture and texts already drawn.
    if (!won) {
        DrawClippedAt(mShared.greyQuad, mPosition + kGreyOffset, clip, alpha);
        DrawClippedAt(mDisabled, mPosition + kPictureOffset, clip, alpha);
        DrawClippedAt(mShared.mountNotWon, mPosition, clip, alpha);
    }
}

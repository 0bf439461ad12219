/*
 * Builds one hint window from its Lua table and lays it out around a target point. Parse reads the
 * frame style, position, corner and flags, and makes picture and text elements from the data
 * table. It then cuts the frame pieces and calls SetPosition, which picks the corner and places
 * the window and arrow. Draw, GetClickRect and IsClicked use that layout. The element setters look
 * names up among the images first, then among the texts.
 */
#include "Util/HintItem.h"

#include <cmath>

#include "App/InputManager.h"
#include "File/LocaleManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

uint32_t HintItem::sUnnamed = 0;

namespace {

constexpr float kScreenCentreX = 512.0f;
constexpr float kScreenCentreY = 384.0f;
constexpr uint16_t kMapScreen = 1;

// Lua numbers become whole numbers by truncation toward zero.
int32_t Truncate(float value)
{
    // Non-finite values give 0; 2.9 gives 2 and -2.9 gives -2.
    return std::isfinite(value) ? int32_t(value) : 0;
}

Corvane::SpriteManager* Sprites()
{
    return Corvane::SpriteManager::GetSingletonPtr();
}

} // namespace

HintItem::HintItem() = default;

HintItem::~HintItem() = default;

void HintItem::Parse(Corvane::LuaScript& script, const std::string& file, const std::string& name)
{
    // The fallback corner for each Parse when the table fixes none.
    mCorner = kDownRight;
    Corvane::LuaStackGuard guard(script.GetState());
    Corvane::SpriteManager* sprites = Sprites();
    Corvane::LuaObject corners = script.GetScriptGlobal("hintCorners");
    // The arrow sprite comes from the file's shared hintCorners table; its frame index is the
    // corner mode.
    if (sprites && corners.IsTable())
        mCorners = sprites->CreateAnimatedSpriteFromTable(corners);

    Corvane::LuaObject table = script.GetScriptGlobal(name);
    if (table.IsTable()) {
        Corvane::LuaObject style = table.GetByName("windowStyle");
        const bool ownStyle = style.IsTable();
        if (ownStyle)
            ReadFrameStyle(style);
        float x = 0.0f, y = 0.0f;
        if (table.GetByName("pos").GetNumbers2(x, y))
            mPoint = Corvane::Vector2(x, y);
        Corvane::LuaObject corner = table.GetByName("cornerType");
        if (corner.IsNumber()) {
            // A numeric cornerType fixes the corner: SetPosition then ignores both requested and
            // automatic corners.
            mFixedCorner = 1;
            mCorner = Truncate(corner.GetNumber());
        }
        Corvane::LuaObject clickable = table.GetByName("isClickable");
        if (clickable.IsNumber())
            mClickable = Truncate(clickable.GetNumber());
        Corvane::LuaObject cornered = table.GetByName("isCornered");
        // Only an explicit 0 removes the arrow; another number or no key keeps it.
        if (cornered.IsNumber() && cornered.GetNumber() == 0.0f)
            mWithArrow = 0;

        Corvane::LuaObject data = table.GetByName("data");
        if (data.IsTable()) {
            // A windowStyle on the hint's own table wins over one inside data.
            if (!ownStyle) {
                Corvane::LuaObject dataStyle = data.GetByName("windowStyle");
                if (dataStyle.IsTable())
                    ReadFrameStyle(dataStyle);
            }
            Corvane::LuaObject delay = data.GetByName("delay");
            if (delay.IsNumber())
                mDelay = delay.GetNumber();
            // ReadElement keeps only tables whose dataType is image or text; any other table value
            // of data is skipped.
            Corvane::ForEachTableValue(data, [this](const Corvane::LuaObject& element) {
                if (element.IsTable())
                    ReadElement(element);
            });
        }
    }
    if (!mFrame)
        Corvane::LogWrite("Hint %s of %s has no windowStyle: it is never drawn", name.c_str(), file.c_str());

    // Corner pieces of a corner mode out of 0..3 would be read past the arrow frames: keep the default.
    if (mCorner < kUpLeft || mCorner > kDownRight) {
        Corvane::LogWrite("Hint %s of %s: cornerType %d is not a corner, 3 is used", name.c_str(), file.c_str(),
                          int(mCorner));
        mCorner = kDownRight;
    }
    // Negative sizes are clamped: WinSize (-5, 80.7) gives width 0 and height 80.
    mWindowWidth = uint32_t(std::max(0, Truncate(mWindowSize.x)));
    mWindowHeight = uint32_t(std::max(0, Truncate(mWindowSize.y)));
    if (mFrame)
        mFrameSource = mFrame->GetSrcRect();
    // The frame pieces are cut from the frame's source using the corner size read from
    // AngleScrSize.
    Corvane::GuiContainer::ComputeWinRects(mFrameSource, mCornerSize, mPieces);
    SetPosition(mPoint);
}

void HintItem::ReadFrameStyle(const Corvane::LuaObject& style)
{
    style.GetByName("WinSize").GetNumbers2(mWindowSize.x, mWindowSize.y);
    style.GetByName("AngleScrSize").GetNumbers2(mCornerSize.x, mCornerSize.y);
    if (Corvane::SpriteManager* sprites = Sprites())
        mFrame = sprites->CreateSpriteFromTable(style);
}

void HintItem::ReadElement(const Corvane::LuaObject& element)
{
    Corvane::LuaObject type = element.GetByName("dataType");
    if (!type.IsString())
        return;
    const std::string kind = type.GetString();
    if (kind != "image" && kind != "text")
        return;
    Corvane::LuaObject named = element.GetByName("name");
    // Elements without a name of their own are numbered across every hint, so two never share one.
    const std::string name = named.IsString() ? named.GetString() : std::to_string(sUnnamed++);
    if (kind == "image") {
        Corvane::SpriteManager* sprites = Sprites();
        // A repeated image name keeps the first sprite.
        if (sprites && !mImages.count(name))
            mImages[name] = sprites->CreateAnimatedSpriteFromTable(element);
        return;
    }
    auto text = std::make_unique<Corvane::Text>();
    text->LoadData(element);
    // A repeated text name replaces the earlier Text, which its unique_ptr frees.
    mTexts[name] = std::move(text);
}

int32_t HintItem::GetAutoCorner() const
{
    return AutoCornerAt(mPoint);
}

int32_t HintItem::AutoCornerAt(const Corvane::Vector2& point)
{
    const float x = point.x, y = point.y;
    // The window goes toward the screen centre: (100, 500) is left and low, so kUpRight; (700,
    // 384) counts as upper, so kDownLeft.
    if (x < kScreenCentreX)
        return y > kScreenCentreY ? kUpRight : kDownRight;
    return y <= kScreenCentreY ? kDownLeft : kUpLeft;
}

void HintItem::SetPosition(const Corvane::Vector2& point, int32_t corner)
{
    mPoint = point;
    // Otherwise a request in 0..3 is used, and anything else, kAutoCorner included, falls back to
    // the automatic corner.
    if (mFixedCorner == 0)
        mCorner = corner >= kUpLeft && corner <= kDownRight ? corner : GetAutoCorner();
    int32_t aw = 0, ah = 0;
    // The arrow frame's size for this corner places the arrow picture so it ends on the point;
    // without hintCorners both stay 0.
    if (mCorners) {
        const Corvane::Rect arrow = mCorners->GetFrameRect(uint16_t(mCorner));
        aw = Truncate(arrow.Width());
        ah = Truncate(arrow.Height());
    }
    // On the level map the arrows' tips sit a little differently against the map's buttons.
    const Main* main = Main::GetSingletonPtr();
    if (main && main->GetCurrent() == kMapScreen) {
        static const Corvane::Vector2 kMapOffsets[4] = {{2, 0}, {5, -5}, {1, -2}, {7, -2}};
        // mCorner is within 0..3 here, since Parse clamps it and the choice above yields only
        // corners. Off the map screen mWindowOffset keeps whatever it held.
        mWindowOffset = kMapOffsets[mCorner];
    }
    const float px = point.x, py = point.y;
    const float w = float(mWindowWidth), h = float(mWindowHeight);
    const float ox = mWindowOffset.x, oy = mWindowOffset.y;
    switch (mCorner) {
    case kUpLeft:
        // Example with point (400, 300), a 200 by 100 window and no offset: the window starts at
        // (187, 187), its lower-right 13 pixels up and left of the point.
        mWindowPos = Corvane::Vector2(px - w - 13 + ox, py - h - 13 + oy);
        mArrowPos = Corvane::Vector2(px - float(aw), py - float(ah));
        break;
    case kUpRight:
        mWindowPos = Corvane::Vector2(px + 7 + ox, py - h - 7 + oy);
        mArrowPos = Corvane::Vector2(px, py - float(ah));
        break;
    case kDownLeft:
        mWindowPos = Corvane::Vector2(px - w - 13 + ox, py + 13 + oy);
        mArrowPos = Corvane::Vector2(px - float(aw), py);
        break;
    default:
        mWindowPos = Corvane::Vector2(px + 6 + ox, py + 13 + oy);
        mArrowPos = point;
        break;
    }
}

Corvane::Rect HintItem::GetClickRect() const
{
    // The window's size set flush against the point, without the drawing gaps or offset, so it can
    // differ by a few pixels from GetWindowRect.
    const float px = mPoint.x, py = mPoint.y;
    const float w = float(mWindowWidth), h = float(mWindowHeight);
    switch (mCorner) {
    case kUpLeft: return Corvane::Rect(px - w, py - h, px, py);
    case kUpRight: return Corvane::Rect(px, py - h, px + w, py);
    case kDownLeft: return Corvane::Rect(px - w, py, px, py + h);
    default: return Corvane::Rect(px, py, px + w, py + h);
    }
}

bool HintItem::IsClicked() const
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!input || !input->IsMouseClicked())
        return false;
    const Corvane::Vector2 mouse = input->GetMousePos();
    return GetClickRect().Contains(mouse.x, mouse.y);
}

Corvane::Vector2 HintItem::ArrowDrawPos() const
{
    const float x = mWindowPos.x, y = mWindowPos.y;
    // right and bottom are where the frame's right and bottom corner pieces begin.
    const float right = x + mWindowSize.x - mCornerSize.x, bottom = y + mWindowSize.y - mCornerSize.y;
    switch (mCorner) {
    case kUpLeft: return Corvane::Vector2(right - 3, bottom - 2);
    case kUpRight: return Corvane::Vector2(x - 21, bottom - 2);
    case kDownLeft: return Corvane::Vector2(right - 3, y - 28);
    default: return Corvane::Vector2(x - 21, y - 28);
    }
}

void HintItem::Draw(const Corvane::Colour& colour)
{
    if (!mFrame)
        return;
    mFrame->SetColour(colour);
    // The frame's corner nearest the point: bottom-right for a window up and left of it, and so on.
    static const int kArrowCorner[4] = {Corvane::GuiContainer::WIN_BOTTOM_RIGHT, Corvane::GuiContainer::WIN_BOTTOM_LEFT,
                                        Corvane::GuiContainer::WIN_TOP_RIGHT, Corvane::GuiContainer::WIN_TOP_LEFT};
    // With both the flag and the hintCorners sprite, the frame gets the corner the arrow replaces;
    // otherwise it gets -1.
    const bool arrow = mWithArrow != 0 && mCorners;
    Corvane::GuiContainer::DrawFrameCorners(*mFrame, mPieces, mWindowPos, mWindowSize, mCornerSize,
                                            arrow ? kArrowCorner[mCorner] : -1);
    if (arrow) {
        // One arrow picture serves the four corners, mirrored to point the right way.
        mCorners->SetColour(colour);
        // Left-side windows flip horizontally and lower ones vertically: kDownLeft flips both
        // ways, kUpRight neither.
        mCorners->SetMirrorH(mCorner == kUpLeft || mCorner == kDownLeft, true);
        mCorners->SetMirrorV(mCorner == kDownLeft || mCorner == kDownRight, true);
        const Corvane::Vector2 at = ArrowDrawPos();
        mCorners->DrawFrame(uint16_t(mCorner), int(at.x), int(at.y));
    }
    Corvane::GuiContainer::DrawFrameTiles(*mFrame, mPieces, mWindowPos, mWindowSize, mCornerSize);

    // Images draw before texts, each group in name order, as the maps are sorted by name.
    for (auto& [name, image] : mImages) {
        image->SetColour(colour);
        // Drawing moves the sprite: its own place inside the window is put back after.
        const Corvane::Vector2 own = image->GetPosition();
        // Positions are relative to the window: an element at (10, 20) in a window at (187, 187)
        // draws at (197, 207).
        const Corvane::Vector2 at = mWindowPos + own;
        if (image->GetFrameCount() > 0)
            image->DrawFrameAt(image->GetFrame(), at);
        else
            image->DrawAt(at);
        image->SetPosition(own.x, own.y);
    }
    for (auto& [name, text] : mTexts) {
        const Corvane::Rect area = text->GetTextArea();
        // Texts shift the same way; restoring the area afterwards keeps the next Draw from adding
        // the offset twice. They take only the colour's alpha.
        text->SetTextArea(Corvane::Rect(area.left + mWindowPos.x, area.top + mWindowPos.y, area.right + mWindowPos.x,
                                        area.bottom + mWindowPos.y));
        text->SetAlpha(colour.a);
        text->Draw();
        text->SetTextArea(area);
    }
}

Corvane::Text* HintItem::GetText(const std::string& element) const
{
    auto found = mTexts.find(element);
    return found == mTexts.end() ? nullptr : found->second.get();
}

Corvane::Rect HintItem::GetImageSource(const std::string& element) const
{
    auto image = mImages.find(element);
    return image == mImages.end() ? Corvane::Rect() : image->second->GetSrcRect();
}

void HintItem::SetText(const std::string& element, const std::u16string& text)
{
    if (Corvane::Text* found = GetText(element))
        found->SetText(text);
}

void HintItem::ShowInstead(const std::string& element, const char* name)
{
    const Corvane::LocaleManager* strings = Corvane::LocaleManager::GetSingletonPtr();
    // A null name or no locale manager sets an empty string.
    SetText(element, name && strings ? strings->getStringByNameAsUtf16(name) : std::u16string());
}

void HintItem::SetElementValue(const std::string& element, uint32_t value)
{
    auto image = mImages.find(element);
    if (image != mImages.end()) {
        // The value picks the frame, capped: 70000 selects frame 65535.
        image->second->SetFrame(uint16_t(std::min<uint32_t>(value, 0xFFFF)));
        return;
    }
    if (Corvane::Text* text = GetText(element)) {
        // Digits are ASCII, so widening each byte gives valid UTF-16.
        const std::string digits = std::to_string(value);
        text->SetText(std::u16string(digits.begin(), digits.end()));
    }
}

void HintItem::SetElementValue(const std::string& element, const Corvane::Rect& source)
{
    auto image = mImages.find(element);
    if (image != mImages.end())
        image->second->SetSrcRect(source);
}

void HintItem::SetElementPos(const std::string& element, float x, float y)
{
    auto image = mImages.find(element);
    if (image != mImages.end()) {
        image->second->SetPosition(x, y);
        return;
    }
    if (Corvane::Text* text = GetText(element)) {
        const Corvane::Rect area = text->GetTextArea();
        // The text keeps its width and height and moves its top-left to (x, y).
        text->SetTextArea(Corvane::Rect(x, y, x + area.Width(), y + area.Height()));
    }
}

/*
 * Builds a window from a Lua layout table: a background sprite, optionally a framed nine-piece
 * window, and child elements created by their "Type" key and owned through the name map. mChildren
 * takes input and updates, mDrawList fixes draw order, and both grow in the order elements are
 * added. Each frame ProcessInput gives the mouse press to the first child that latches it, Update
 * places every child from mAbsPos before updating it, and Draw paints the background and then the
 * children. Alignment flags make mAbsPos the top-left of a box sized by the frame or the source
 * rectangle.
 */
#include "Gui/GuiContainer.h"

#include <algorithm>

#include "Gui/Alignment.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "File/FileSysManager.h"
#include "Log/ReportAssert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/StringConvert.h"

namespace Corvane {

// Lowers only ASCII letters, so names that differ only in Latin letter case compare equal; other
// bytes compare as they are.
static char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool GuiContainer::NameLess::operator()(std::string_view a, std::string_view b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

GuiContainer::GuiContainer() = default;

GuiContainer::GuiContainer(const std::string& tableName, const std::string& fileName)
{
    mName = tableName;
    LuaScript script;
    // A LoadFile result of zero counts as a run, and a failed run suppresses the missing-table
    // report below.
    const bool ran = script.LoadFile(fileName, true) == 0;
    LuaStackGuard guard(script.GetState());
    LuaObject table = script.GetGlobal(tableName);
    if (!table.IsTable()) {
        // Told once for the file however many windows ask for it (a file that failed to run was told with
        // its fault already): the container stays empty, and the GUI's root notes the file for the game.
        if (ran)
            LogFileFault(fileName, fileName + " gives no layout table " + tableName + ": its window stays empty", true);
        if (GuiManager* gui = GuiManager::GetSingletonPtr())
            gui->NoteBrokenLayout(fileName);
        return;
    }
    ReadLayout(table);
}

// Elements are deleted once, through the name map. mChildren and mDrawList hold the same pointers
// and are only cleared.
GuiContainer::~GuiContainer()
{
    for (auto& entry : mElements) {
        delete entry.second;
        entry.second = nullptr;
    }
    mElements.clear();
    mChildren.clear();
    mDrawList.clear();
}

void GuiContainer::ReadLayout(const LuaObject& table)
{
    lua_State* state = table.GetState();
    {
        LuaStackGuard guard(state);
        LuaObject image = table.GetByName("Image");
        if (image.IsString()) {
            if (SpriteManager* sprites = _GetSpriteManager())
                mBackground = sprites->CreateSprite(image.GetString());
        }
        table.GetByName("Pos").GetNumbers2(mAbsPos.x, mAbsPos.y);

        Rect src;
        // SrcRect is kept only when there is a background sprite, so without one the unframed
        // align size stays at the default rectangle's size.
        if (table.GetByName("SrcRect").GetNumbers4(src.left, src.top, src.right, src.bottom) && mBackground) {
            mBackground->SetSrcRect(src);
            mSrcRect = src;
        }

        LuaObject frame = table.GetByName("WinEx");
        if (frame.IsTable()) {
            mFramed = true;
            frame.GetByName("WinSize").GetNumbers2(mWinSize.x, mWinSize.y);
            // The nine pieces are cut only when AngleScrSize is given, from mSrcRect as read
            // above, so SrcRect must be read before this.
            if (frame.GetByName("AngleScrSize").GetNumbers2(mCornerSize.x, mCornerSize.y))
                UpdateWinRects();
        }

        // The flags combine one horizontal and one vertical choice; a missing key leaves that axis
        // at its default.
        mAlignment = 0;
        LuaObject align = table.GetByName("HAlign");
        if (align.IsString())
            mAlignment |= HAlignFlag(align.GetString());
        align = table.GetByName("VAlign");
        if (align.IsString())
            mAlignment |= VAlignFlag(align.GetString());
    }
    // Pos as read is the alignment point, and UpdatePos turns it into the top-left corner.
    UpdatePos(mAbsPos);

    // The children come in the order the Lua table yields them.
    LuaScript script(state);
    // Lua table walk: nil starts it, each Next pushes a key and a value, and Pop drops the value
    // so the key stays for the next Next.
    script.PushNil();
    while (script.Next(table.GetIndex())) {
        {
            LuaStackGuard guard(state);
            LuaObject entry(state, script.GetTop());
            if (entry.IsTable()) {
                LuaObject type = entry.GetByName("Type");
                if (type.IsString())
                    CreateElement(ToLower(type.GetString()), entry);
            }
        }
        script.Pop();
    }
}

void GuiContainer::CreateElement(const std::string& type, const LuaObject& entry)
{
    GuiElement* element = nullptr;
    // A list goes through GuiList::Create with this container and leaves element null, so it is
    // not added here. Unknown types create nothing.
    if (type == "button")
        element = new GuiButton(entry);
    else if (type == "text")
        element = new GuiText(entry);
    else if (type == "slider")
        element = new GuiSlider(entry);
    else if (type == "checkbox")
        element = new GuiCheckBox(entry);
    else if (type == "edit")
        element = new GuiEdit(entry);
    else if (type == "image")
        element = new GuiImage(entry);
    else if (type == "list")
        GuiList::Create(entry, *this); // takes itself and its parts
    if (!element)
        return;
    // A rejected duplicate is deleted here because the map did not take it.
    if (!AddGuiElement(element, type, element->GetName()))
        delete element;
}

bool GuiContainer::AddGuiElement(GuiElement* element, const std::string& kind, const std::string& name)
{
    if (!element)
        return false;
    element->SetKind(kind);
    // Names are stored lowered, so a second element whose name differs only in case is rejected
    // with a check.
    auto [it, inserted] = mElements.emplace(ToLower(name), element);
    if (!inserted) {
        CORVANE_CHECK(false, "Gui Element with the name " + it->first + " already exists." +
                                 " (GuiContainer::AddGuiElement)");
        return false;
    }
    mChildren.push_back(element);
    mDrawList.push_back(element);
    return true;
}

GuiElement* GuiContainer::GetByName(std::string_view name) const
{
    auto it = mElements.find(name);
    return it == mElements.end() ? nullptr : it->second;
}

GuiElement* GuiContainer::GetByIndex(uint16_t index) const
{
    // Indices follow draw order, which is the order elements were added. An index out of range is
    // a check and returns null.
    if (index >= mDrawList.size()) {
        CORVANE_CHECK(false, "index>size (GuiContainer::GetByIndex)");
        return nullptr;
    }
    return mDrawList[index];
}

void GuiContainer::SetDisabled(bool disabled)
{
    mDisabled = disabled;
    // The mouse state of the container and of every child is reset, so a held press does not
    // survive the toggle.
    ResetMouse();
    for (GuiElement* child : mChildren)
        child->ResetMouse();
}

bool GuiContainer::TakesTypedKeys() const
{
    if (mDisabled)
        return false;
    for (const GuiElement* child : mChildren)
        if (child->TakesTypedKeys())
            return true;
    return false;
}

void GuiContainer::SetVisible(bool visible)
{
    mVisible = visible;
    for (GuiElement* child : mChildren)
        child->SetVisible(visible);
}

Vector2 GuiContainer::GetAlignSize() const
{
    // Framed windows align by WinSize, others by the source rectangle: (0, 0, 200, 100) gives 200
    // x 100.
    if (mFramed)
        return mWinSize;
    return Vector2(mSrcRect.right - mSrcRect.left, mSrcRect.bottom - mSrcRect.top);
}

Rect GuiContainer::GetArea() const
{
    const Vector2 size = GetAlignSize();
    return Rect(mAbsPos.x, mAbsPos.y, mAbsPos.x + size.x, mAbsPos.y + size.y);
}

// Example: size 200 x 100 with horizontal and vertical centre, point (400, 300) gives mAbsPos
// (300, 250). Centre wins over right or bottom when both are set.
void GuiContainer::UpdatePos(const Vector2& point)
{
    const Vector2 size = GetAlignSize();
    mAbsPos = point;
    if (mAlignment & ALIGN_HCENTER)
        mAbsPos.x -= size.x / 2;
    else if (mAlignment & ALIGN_RIGHT)
        mAbsPos.x -= size.x;
    if (mAlignment & ALIGN_VCENTER)
        mAbsPos.y -= size.y / 2;
    else if (mAlignment & ALIGN_BOTTOM)
        mAbsPos.y -= size.y;
}

// The inverse of UpdatePos: with the same flags, mAbsPos (300, 250) gives back (400, 300).
Vector2 GuiContainer::GetAlignPoint() const
{
    const Vector2 size = GetAlignSize();
    Vector2 point = mAbsPos;
    if (mAlignment & ALIGN_HCENTER)
        point.x += size.x / 2;
    else if (mAlignment & ALIGN_RIGHT)
        point.x += size.x;
    if (mAlignment & ALIGN_VCENTER)
        point.y += size.y / 2;
    else if (mAlignment & ALIGN_BOTTOM)
        point.y += size.y;
    return point;
}

void GuiContainer::UpdateWinRects()
{
    ComputeWinRects(mSrcRect, mCornerSize, mWinRects);
}

// Nine-slice cut: src (0, 0, 64, 64) with 16 x 16 corners gives top-left (0, 0, 16, 16), top edge
// (16, 0, 48, 16) and centre (16, 16, 48, 48).
void GuiContainer::ComputeWinRects(const Rect& src, const Vector2& cornerSize, Rect (&pieces)[WIN_RECT_COUNT])
{
    const float l = src.left, t = src.top, r = src.right, b = src.bottom;
    const float cw = cornerSize.x, ch = cornerSize.y;
    pieces[WIN_TOP_LEFT] = Rect(l, t, l + cw, t + ch);
    pieces[WIN_TOP_RIGHT] = Rect(r - cw, t, r, t + ch);
    pieces[WIN_BOTTOM_LEFT] = Rect(l, b - ch, l + cw, b);
    pieces[WIN_BOTTOM_RIGHT] = Rect(r - cw, b - ch, r, b);
    pieces[WIN_TOP] = Rect(l + cw, t, r - cw, t + ch);
    pieces[WIN_BOTTOM] = Rect(l + cw, b - ch, r - cw, b);
    pieces[WIN_LEFT] = Rect(l, t + ch, l + cw, b - ch);
    pieces[WIN_RIGHT] = Rect(r - cw, t + ch, r, b - ch);
    pieces[WIN_CENTRE] = Rect(l + cw, t + ch, r - cw, b - ch);
}

void GuiContainer::TakeKeys()
{
    if (mDisabled)
        return;
    for (GuiElement* child : mChildren)
        child->TakeKeys();
}

void GuiContainer::ProcessInput()
{
    if (mDisabled)
        return;
    TakeKeys();
    // While the container itself holds a press, its children see none of it.
    if (!mLatched) {
        GuiElement* holder = nullptr;
        for (GuiElement* child : mChildren) {
            if (holder) {
                child->ResetMouse();
                continue;
            }
            child->CheckMouse();
            if (child->IsLatched())
                holder = child;
        }
        if (holder)
            return;
    }
    // Reached when no child latched, or when the container already holds the press, in which case
    // the children were not checked.
    CheckMouse();
}

void GuiContainer::Update()
{
    if (mDisabled)
        return;
    // Each child is placed from the container's current mAbsPos before its own Update, so a moved
    // window carries its children in the same Update.
    for (GuiElement* child : mChildren) {
        child->UpdatePos(mAbsPos);
        child->Update();
    }
}

void GuiContainer::Draw()
{
    // The background comes first, then the children in draw-list order, later ones over earlier.
    // Draw ignores mDisabled.
    if (mBackground)
        DrawBackground();
    for (GuiElement* element : mDrawList)
        element->Draw();
}

// Tiles of `tile` pixels from the start of `span`, one more than fit whole; none when the tile has no size.
static int TileCount(float span, float tile)
{
    // The negated tests also reject NaN, and a tile of zero or negative size gives none. Example:
    // span 100 and tile 32 give 3.125, so 4 tiles; counts at or above kMaxTiles are capped.
    if (!(tile > 0.0f))
        return 0;
    const float count = span / tile;
    if (!(count > -1.0f))
        return 0;
    if (count >= float(GuiContainer::kMaxTiles))
        return GuiContainer::kMaxTiles;
    return int(count) + 1;
}

void GuiContainer::DrawBackground()
{
    Sprite& sprite = *mBackground;
    // Unframed, the whole source rectangle is drawn at mAbsPos; framed, the four corners are
    // drawn, then the tiled edges and middle.
    if (!mFramed) {
        sprite.SetSrcRect(mSrcRect);
        sprite.DrawAt(mAbsPos);
        return;
    }

    DrawFrameCorners(sprite, mWinRects, mAbsPos, mWinSize, mCornerSize);
    DrawFrameTiles(sprite, mWinRects, mAbsPos, mWinSize, mCornerSize);
}

void GuiContainer::DrawFrameCorners(NullSprite& sprite, const Rect (&pieces)[WIN_RECT_COUNT], const Vector2& pos,
                                    const Vector2& size, const Vector2& cornerSize, int skipped)
{
    const float x = pos.x, y = pos.y;
    const float right = x + size.x - cornerSize.x, bottom = y + size.y - cornerSize.y;
    const Vector2 at[4] = {Vector2(x, y), Vector2(right, y), Vector2(x, bottom), Vector2(right, bottom)};
    // Corners at whole pixels.
    for (int corner = WIN_TOP_LEFT; corner <= WIN_BOTTOM_RIGHT; ++corner) {
        if (corner == skipped)
            continue;
        sprite.SetSrcRect(pieces[corner]);
        sprite.DrawAt(at[corner]);
    }
}

void GuiContainer::DrawFrameTiles(NullSprite& sprite, const Rect (&pieces)[WIN_RECT_COUNT], const Vector2& pos,
                                  const Vector2& size, const Vector2& cornerSize)
{
    const float x = pos.x, y = pos.y;
    const float w = size.x, h = size.y;
    const float cw = cornerSize.x, ch = cornerSize.y;
    // Edges and middle are tiled from the corners on and cut where the far corners begin. Tiles that
    // start beyond the cut would draw nothing, so the walk ends there.
    const float tw = pieces[WIN_TOP].Width();
    const float th = pieces[WIN_LEFT].Height();
    const int nx = TileCount(w, tw);
    const int ny = TileCount(h, th);
    // Example: with w 100, corner 16 and tile 32, tiles start at x+16, x+48 and x+80, the last cut
    // at x+84; the fourth, at x+112, ends the loop.
    const Rect rowClip(x, y, x + w - cw, y + h);
    for (int i = 0; i < nx; ++i) {
        const float tx = x + cw + float(i) * tw;
        if (tx >= rowClip.right)
            break;
        sprite.DrawClipped(pieces[WIN_TOP], rowClip, tx, y);
        sprite.DrawClipped(pieces[WIN_BOTTOM], rowClip, tx, y + h - ch);
    }
    const Rect columnClip(x, y, x + w, y + h - ch);
    for (int j = 0; j < ny; ++j) {
        const float ty = y + ch + float(j) * th;
        if (ty >= columnClip.bottom)
            break;
        sprite.DrawClipped(pieces[WIN_LEFT], columnClip, x, ty);
        sprite.DrawClipped(pieces[WIN_RIGHT], columnClip, x + w - cw, ty);
    }
    const Rect middleClip(x, y, x + w - cw, y + h - ch);
    // The middle is cut at both far corners, and each column walk ends at the vertical cut as the
    // outer walk does at the horizontal one.
    for (int i = 0; i < nx; ++i) {
        const float tx = x + cw + float(i) * tw;
        if (tx >= middleClip.right)
            break;
        for (int j = 0; j < ny; ++j) {
            const float ty = y + ch + float(j) * th;
            if (ty >= middleClip.bottom)
                break;
            sprite.DrawClipped(pieces[WIN_CENTRE], middleClip, tx, ty);
        }
    }
}

void GuiContainer::SetColour(const Colour& colour)
{
    if (mBackground)
        mBackground->SetColour(colour);
    for (GuiElement* child : mChildren)
        child->SetColour(colour);
}

void GuiContainer::SetAlpha(float alpha)
{
    FadeSprite(mBackground, alpha);
    for (GuiElement* child : mChildren)
        child->SetAlpha(alpha);
}

} // namespace Corvane

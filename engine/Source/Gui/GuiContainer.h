#pragma once
// An element that owns named child elements built from a ".gui" layout table, draws an optional
// background (plain, or a nine-slice frame tiled to the window size), places its children relative to its
// anchor and runs the per-frame mouse test over them. Every screen and window of the game is one.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Gui/GuiElement.h"

namespace Corvane {

class LuaObject;
class NullSprite;
class Sprite;

class GuiContainer : public GuiElement {
public:
    // The nine source rectangles of a framed background.
    enum WinRect {
        WIN_TOP_LEFT,
        WIN_TOP_RIGHT,
        WIN_BOTTOM_LEFT,
        WIN_BOTTOM_RIGHT,
        WIN_TOP,
        WIN_BOTTOM,
        WIN_LEFT,
        WIN_RIGHT,
        WIN_CENTRE,
        WIN_RECT_COUNT
    };
    // Tiles per edge at most: enough to cover any back buffer with one-pixel tiles, so that degenerate
    // data cannot stall a frame.
    static constexpr int kMaxTiles = 1100;

    // Empty: no layout, background, frame or alignment.
    GuiContainer();
    // Builds the container from the global table `tableName` of the layout file; a missing table is an
    // error line, told once for the file, and leaves the container empty.
    GuiContainer(const std::string& tableName, const std::string& fileName);
    ~GuiContainer() override;

    // Places the container by its anchor: the alignment decides which point of it lies at `point`.
    void UpdatePos(const Vector2& point) override;
    // The children's keys, then the mouse.
    void ProcessInput() override;
    // Every child's, unless disabled.
    void TakeKeys() override;
    void Update() override;
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;
    // A child takes them, and the container is not disabled (a disabled one updates no child).
    bool TakesTypedKeys() const override;

    // Takes the element under the name (compared without regard to case). A name already taken is a
    // fatal check; the element is then not kept and stays the caller's: false.
    bool AddGuiElement(GuiElement* element, const std::string& kind, const std::string& name);
    // Null when no element has that name, in any letter case.
    GuiElement* GetByName(std::string_view name) const;
    // In the order the layout gave them; an index past the end is a fatal check and gives null.
    GuiElement* GetByIndex(uint16_t index) const;
    size_t GetCount() const { return mChildren.size(); }

    // Also forgets the mouse state of every child, so that an inert window shows no hover or press.
    void SetDisabled(bool disabled);
    // The container and every child.
    void SetVisible(bool visible);
    // The anchor: the point UpdatePos was given.
    Vector2 GetAlignPoint() const;
    // Where the container lies: from its placed corner, the window's size when framed, else its picture's
    // (empty with neither).
    Rect GetArea() const;

    // The stored source rectangle only; the background is not touched.
    void SetSrcRect(const Rect& rect) { mSrcRect = rect; }
    const Rect& GetSrcRect() const { return mSrcRect; }
    // Recomputes the nine frame rectangles from the source rectangle and the corner size.
    void UpdateWinRects();

    // The nine pieces of a frame picture cut from its source rectangle by the corner size, in WinRect order.
    static void ComputeWinRects(const Rect& src, const Vector2& cornerSize, Rect (&pieces)[WIN_RECT_COUNT]);
    // A frame's four corners at the window's corners, but for the one of WinRect `skipped` (none: -1).
    static void DrawFrameCorners(NullSprite& sprite, const Rect (&pieces)[WIN_RECT_COUNT], const Vector2& pos,
                                 const Vector2& size, const Vector2& cornerSize, int skipped = -1);
    // A frame's edges and middle, tiled from the corners on over a window at pos of the given size and cut
    // where the far corners begin; the corners are the caller's, so that one of them may be drawn otherwise.
    static void DrawFrameTiles(NullSprite& sprite, const Rect (&pieces)[WIN_RECT_COUNT], const Vector2& pos,
                               const Vector2& size, const Vector2& cornerSize);

    Sprite* GetBackground() const { return mBackground; }
    bool IsFramed() const { return mFramed; }
    const Vector2& GetWinSize() const { return mWinSize; }
    const Vector2& GetCornerSize() const { return mCornerSize; }
    const Rect& GetWinRect(WinRect which) const { return mWinRects[which]; }
    uint32_t GetAlignment() const { return mAlignment; }

protected:
    GuiElement* GetChild(size_t index) const { return mChildren[index]; }

private:
    // A case-blind order over lower-cased keys, so that lookups need no lower-cased copy.
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    void ReadLayout(const LuaObject& table);
    // Creates the widget of one layout entry by its "Type"; other types make nothing.
    void CreateElement(const std::string& type, const LuaObject& entry);
    void DrawBackground();
    // The size the alignment works with: the window size when framed, else the source rectangle's.
    Vector2 GetAlignSize() const;

    std::map<std::string, GuiElement*, NameLess> mElements; // owns the elements
    std::vector<GuiElement*> mChildren;                      // input, placing and updating order
    std::vector<GuiElement*> mDrawList;
    Sprite* mBackground = nullptr; // owned by the SpriteManager
    Rect mSrcRect;
    bool mFramed = false;
    Vector2 mWinSize;
    Vector2 mCornerSize;
    Rect mWinRects[WIN_RECT_COUNT];
    uint32_t mAlignment = 0;
};

} // namespace Corvane

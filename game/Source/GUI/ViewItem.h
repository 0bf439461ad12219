#pragma once
// One element of a scrolling page read from Lua: placed at a position on the page, coloured, drawn cut
// to a clip rectangle. Its kinds are pictures, animations and texts.

#include <cstdint>

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class LuaObject;
}

class ViewItem {
public:
    ViewItem() = default;
    virtual ~ViewItem() = default;

    ViewItem(const ViewItem&) = delete;
    ViewItem& operator=(const ViewItem&) = delete;

    virtual void Init() {}
    // False when the item has nothing to advance.
    virtual bool Update(float dt) = 0;
    virtual void Draw(const Corvane::Rect& clip) = 0;
    virtual Corvane::Colour GetColour() const = 0;
    virtual void SetColour(const Corvane::Colour& colour) = 0;
    // Reads the item's own description (the page entry's "Data").
    virtual void LoadData(const Corvane::LuaObject& data) = 0;

    // A page entry: "Pos" (two numbers) and "Data" (the table given to LoadData).
    void Load(const Corvane::LuaObject& entry);
    const Corvane::Vector2& GetPosition() const { return mPosition; }
    void SetPosition(float x, float y) { mPosition = Corvane::Vector2(x, y); }

private:
    Corvane::Vector2 mPosition;
};

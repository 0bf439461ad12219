#pragma once
// A page item showing a block of text (a text description table: font, caption, area, colour...); its
// area is placed relative to the item's position on the page.

#include <memory>

#include "GUI/ViewItem.h"

namespace Corvane {
class Text;
}

class TextItem : public ViewItem {
public:
    TextItem();
    ~TextItem() override;

    bool Update(float dt) override;
    void Draw(const Corvane::Rect& clip) override;
    Corvane::Colour GetColour() const override;
    void SetColour(const Corvane::Colour& colour) override;
    // A second call is logged and replaces the text.
    void LoadData(const Corvane::LuaObject& data) override;

    Corvane::Text* GetText() const { return mText.get(); }
    const Corvane::Rect& GetArea() const { return mArea; }

private:
    std::unique_ptr<Corvane::Text> mText;
    Corvane::Rect mArea;
};

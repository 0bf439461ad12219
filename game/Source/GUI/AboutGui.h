#pragma once
// The about window (window 4): a page of pictures, animations and texts described in "AboutGui.lua",
// scrolled behind a view rectangle by the window's slider, with an OK button that closes it.

#include <cstdint>
#include <memory>

#include "GUI/GameDialog.h"
#include "GUI/ViewItem.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"

class AboutGui : public GameDialog {
public:
    AboutGui();
    ~AboutGui() override;

    // The window from the layout "AboutGui", then the page: "AboutViewData", "ViewClipArea", "ObjectsArea".
    void Load() override;
    // The window, then the page scrolled by the slider and faded with the window.
    void Draw() override;

    size_t GetItemCount() const { return mItems.size(); }
    ViewItem& GetItem(uint32_t i) { return *mItems[i]; }
    const Corvane::Rect& GetViewClip() const { return mViewClip; }
    const Corvane::Rect& GetObjectsArea() const { return mObjectsArea; }
    // Where the page's origin stands for a slider value: the window's corner, moved up by the scroll range
    // times the value.
    Corvane::Vector2 PageOrigin(float sliderValue) const;

protected:
    // OK closes the window; every window closes once it has faded out.
    void OnActivated(Corvane::GuiElement& element) override;

private:
    void LoadPage();

    Corvane::SafeVector<ViewItem*> mItems; // owned
    Corvane::Rect mViewClip{0.0f, 0.0f, 1024.0f, 768.0f};
    Corvane::Rect mObjectsArea{0.0f, 0.0f, 1024.0f, 768.0f};
};

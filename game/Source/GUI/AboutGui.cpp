/*
 * Shows the about page: Load reads the dialog layout, then, when "AboutGui.lua" can be found,
 * builds the page's items from that script's "AboutViewData" list and reads its two areas. The
 * window owns each item and deletes them in the destructor. Draw paints the window, then every
 * item shifted by a page origin that the slider moves. The items fade with the window's progress.
 */
#include "GUI/AboutGui.h"

#include <string>

#include "File/FileSysManager.h"
#include "GameWindow.h"
#include "GUI/AnimatedSpriteItem.h"
#include "GUI/SpriteItem.h"
#include "GUI/TextItem.h"
#include "Gui/GuiSlider.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

using namespace Corvane;

namespace {

const char* const kFile = "AboutGui.lua";

// The scroll range is the objects area's height as the first draw of the run found it.
bool gRangeKnown = false;
int gRange = 0;

// Maps an entry's "Type" to a new item, which the caller then owns. A missing or unknown type
// gives null, and that entry is skipped.
ViewItem* MakeItem(const std::string& type)
{
    if (type == "Sprite")
        return new SpriteItem();
    if (type == "AnimatedSprite")
        return new AnimatedSpriteItem();
    if (type == "Text")
        return new TextItem();
    return nullptr;
}

void ReadArea(LuaScript& script, const char* name, Rect& area)
{
    LuaStackGuard guard(script.GetState());
    LuaObject value = script.GetScriptGlobal(name);
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    // The area is replaced only when the global is a table that yields four numbers; otherwise the
    // full-screen default stays.
    if (value.IsTable() && value.GetNumbers4(l, t, r, b))
        area = Rect(l, t, r, b);
}

} // namespace

AboutGui::AboutGui() : GameDialog(kFile, "AboutGui")
{
    mItems.SetName("AboutGui::mItems");
}

AboutGui::~AboutGui()
{
    for (ViewItem* item : mItems)
        delete item;
    mItems.clear();
}

void AboutGui::Load()
{
    GameDialog::Load();
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    FileData page;
    // Without the script the window still opens, with no items and the default areas.
    if (files && files->FindFileData(kFile, page))
        LoadPage();
}

void AboutGui::LoadPage()
{
    LuaScript script;
    script.LoadFile(kFile);
    {
        LuaStackGuard guard(script.GetState());
        ForEachTableValue(script.GetScriptGlobal("AboutViewData"), [this](const LuaObject& entry) {
            if (!entry.IsTable())
                return;
            LuaStackGuard inner(entry.GetState());
            LuaObject type = entry.GetByName("Type");
            ViewItem* item = MakeItem(type.IsString() ? type.GetString() : std::string());
            if (!item)
                return;
            item->Load(entry);
            mItems.push_back(item);
        });
    }
    ReadArea(script, "ViewClipArea", mViewClip);
    ReadArea(script, "ObjectsArea", mObjectsArea);
}

void AboutGui::OnActivated(GuiElement& element)
{
    // The identity check keeps an element of another window that carries the same name from
    // closing this one.
    if (element.GetName() == "ABOUT_OK_BUTTON" && mWindow && mWindow->GetByName("ABOUT_OK_BUTTON") == &element)
        Close();
}

Vector2 AboutGui::PageOrigin(float sliderValue) const
{
    // The range is fixed on the first call, so later changes to the objects area do not move it.
    // With top 0 and bottom 1200 the range is 1200, and a slider value of 0.5 lifts the origin by
    // 600.
    if (!gRangeKnown) {
        gRangeKnown = true;
        gRange = int(mObjectsArea.bottom - mObjectsArea.top);
    }
    const Vector2 corner = mWindow ? mWindow->GetAlignPoint() : Vector2(0.0f, 0.0f);
    return Vector2(corner.x, corner.y - float(gRange) * sliderValue);
}

void AboutGui::Draw()
{
    if (!IsShown() || !mWindow)
        return;
    mWindow->Draw();
    const auto* slider = dynamic_cast<const GuiSlider*>(mWindow->GetByName("ABOUT_SLIDER"));
    const Vector2 origin = PageOrigin(slider ? slider->GetValue() : 0.0f);
    const float alpha = mWindow->GetProgress();
    for (ViewItem* item : mItems) {
        const Vector2 own = item->GetPosition();
        // Item positions are page-relative. They are shifted only for this draw and restored
        // below, so offsets never pile up across frames.
        item->SetPosition(origin.x + own.x, origin.y + own.y);
        Colour colour = item->GetColour();
        colour.a = alpha;
        item->SetColour(colour);
        item->Draw(mViewClip);
        item->SetPosition(own.x, own.y);
    }
}

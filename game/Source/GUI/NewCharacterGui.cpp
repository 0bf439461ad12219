/*
 * Loads one optional new-character description per level of MapSettings.lua. Before a level, it
 * either fills the dialog's text and three picture rectangles from that description or goes
 * straight on to the level task window. Load must run first, because ShowCharacter and
 * GetDescription treat every index past the loaded list as outside the settings. Pressing OK marks
 * the dialog as acted on and closes it, and hiding it always opens the level task window.
 */
#include "GUI/NewCharacterGui.h"

#include "Gui/GuiElement.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Map.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace {
// The window number given to ShowWindow for the level task window, both when nobody new comes and
// after this dialog hides.
constexpr uint8_t kLevelTaskWindow = 1;
}

NewCharacterGui::NewCharacterGui() : GameDialog("NewCharacterGui.gui", "NewCharacterGui")
{
    mDescriptions.SetName("NewCharacterGui");
}

NewCharacterGui::~NewCharacterGui() = default;

void NewCharacterGui::Load()
{
    GameDialog::Load();
    LoadDescriptions();
}

void NewCharacterGui::LoadDescriptions()
{
    // Cleared first so that a second Load does not append another set of levels and shift the
    // indices.
    mDescriptions.clear();
    Corvane::LuaScript script;
    script.LoadFile("MapSettings.lua");
    Corvane::LuaStackGuard guard(script.GetState());
    // The levels are walked as the map settings walk them (a list up to its first gap, tables only), so
    // that entry k is always the settings' level k.
    Corvane::ForEachListValue(script.GetScriptGlobal("MapSettings"), [this](const Corvane::LuaObject& level) {
        if (!level.IsTable())
            return;
        Corvane::LuaStackGuard levelGuard(level.GetState());
        const Corvane::LuaObject table = level.GetByName("newCharacter");
        // Pushing null for a level without the table keeps that level-to-entry mapping intact.
        mDescriptions.push_back(table.IsTable() ? std::make_unique<NewCharacterDescription>(table) : nullptr);
    });
}

const NewCharacterDescription* NewCharacterGui::GetDescription(int32_t levelIndex) const
{
    if (levelIndex < 0 || size_t(levelIndex) >= mDescriptions.size())
        return nullptr;
    return mDescriptions[uint32_t(levelIndex)].get();
}

void NewCharacterGui::ShowCharacter(int32_t levelIndex)
{
    if (levelIndex < 0 || size_t(levelIndex) >= mDescriptions.size())
        return;
    const NewCharacterDescription* description = GetDescription(levelIndex);
    // Someone is new only the first time: a level won brings no one the player has not met.
    if (!description || Map::IsLevelWon(uint32_t(levelIndex))) {
        ShowWindow(kLevelTaskWindow);
        return;
    }
    if (auto* text = Find<Corvane::GuiText>("NC_DESCRIPTION_TEXT"))
        text->SetCaption(description->GetDescription());
    if (auto* icon = Find<Corvane::GuiImage>("NC_CHARACTER"))
        icon->SetSrcRect(description->GetIconRect());
    if (auto* stuff = Find<Corvane::GuiImage>("NC_MAXSTUFF"))
        stuff->SetSrcRect(description->GetMaxStuffRect());
    if (auto* walk = Find<Corvane::GuiImage>("NC_WALK_TYPE"))
        walk->SetSrcRect(description->GetWalkTypeRect());
}

void NewCharacterGui::OnActivated(Corvane::GuiElement& element)
{
    if (element.GetName() != "NC_OK_BUTTON")
        return;
    mActed = 1;
    Close();
}

bool NewCharacterGui::AfterHide()
{
    ShowWindow(kLevelTaskWindow);
    return true;
}

#pragma once
// The window that introduces a customer kind or a helper new to the farm before a level starts (window
// 14). What it shows for each level comes from the level's "newCharacter" table in "MapSettings.lua"; a
// level without one goes straight to the level task window. After OK the level task window follows.

#include <cstdint>
#include <memory>

#include "GUI/GameDialog.h"
#include "GUI/NewCharacterDescription.h"
#include "Util/SafeVector.h"

class NewCharacterGui : public GameDialog {
public:
    NewCharacterGui();
    ~NewCharacterGui() override;

    // The window, then a description or none per level of the map settings, in level order.
    void Load() override;

    // Fills the window for the level (0-based), or shows the level task window when the level brings
    // nobody new, or when it has been won (the player has met him). A level outside the settings changes
    // nothing.
    void ShowCharacter(int32_t levelIndex);
    // Null for a level without a new character or outside the settings.
    const NewCharacterDescription* GetDescription(int32_t levelIndex) const;
    size_t GetLevelCount() const { return mDescriptions.size(); }

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    void LoadDescriptions();

    Corvane::SafeVector<std::unique_ptr<NewCharacterDescription>> mDescriptions;
};

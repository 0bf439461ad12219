#pragma once
// Stand-in for the main menu (screen 2): a plain garden backdrop with the menu buttons of
// "menu_button.lua" (play leads to the map, the others to the about box, the options, the achievements
// and the exit question), the greeting with the player's name, and the user link to the profile list.
// While no profile exists it asks for a name.

#include <memory>

#include "Blank.h"
#include "Util/Rect.h"

namespace Corvane {
class GuiContainer;
class Sprite;
class Text;
} // namespace Corvane

class MainMenu : public Blank {
public:
    MainMenu();
    ~MainMenu() override;

    void Load() override;
    // The menu music (unless it plays already) and the buttons on.
    void Init() override;
    // False in the frame in which play switched the screen.
    bool Update(float dt) override;
    void Draw() override;

    Corvane::GuiContainer* GetMenuBox() const { return mMenuBox; }
    // Where the user link takes clicks, in game coordinates; empty without one.
    const Corvane::Rect& GetUserLinkArea() const { return mUserLinkArea; }

private:
    void LoadUserLink();
    bool UserLinkClicked() const;

    Corvane::Sprite* mSky = nullptr; // the sprites and the container are the engine managers'
    Corvane::Sprite* mMeadow = nullptr;
    Corvane::GuiContainer* mMenuBox = nullptr;
    std::unique_ptr<Corvane::Text> mUserLink;
    Corvane::Rect mUserLinkArea;
};

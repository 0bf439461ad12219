#pragma once
// What the player sees against what takes her clicks. Every container of the GUI takes the mouse while
// it is switched on, whoever draws it; this tells, from the game's state, which containers the next
// picture shows (the shown window's alone while one is up and not yet answered, else the current screen's
// too) and names every element that would take a click although none of them shows it. The game driver
// asks after each frame; it also asks what takes a press at the pointer, so that a click aimed at
// something on the field is made only where that thing is what the click reaches.

#include <string>
#include <vector>

#include "Util/Vector2.h"

class ClickableObject;
class Main;
class Pers;

// "container/element" for each element that takes clicks outside what is drawn; empty when all is well.
std::vector<std::string> FindUnseenClickables(Main& main);

// A window is shown and not yet answered: the screen under it takes no click (one fading out after its
// answer does not hold it any more).
bool WindowCoversScreen(Main& main);

// What a press of the button at a game point reaches. The GUI first: a control of a container that takes
// input (its buttons activate on the release whatever lies under them), or a picture that covers the field
// there (a bar or page of the panel, a window, a tutorial note that takes clicks). Where none does, the
// field: the object the level's last pass of the pointer found under it (it is the one the press selects)
// and whether a thief's bag lies there (a bag takes the click beside that object).
struct ClickTaker {
    std::string gui; // "container/element", "container", "tip note"; empty: the field takes the press
    const ClickableObject* object = nullptr;
    bool bag = false;

    bool OnField() const { return gui.empty(); }
    // "GamePanelTop/GAMEPANELMENU", "thief #3", "object 30 and a bag", "nothing".
    std::string Describe() const;
};

// The GUI's part is read at the point; the field's part is the level's last pass of the pointer, so it is
// the point's only once the pointer has stood there for a frame (the driver moves it there first).
ClickTaker FindClickTaker(Main& main, const Corvane::Vector2& point);

// "thief", "customer", "gardener", "boy", "fairy" or "character".
const char* CharacterKind(const Pers& pers);

#pragma once
// What the player sees against what takes her clicks. Every container of the GUI takes the mouse while
// it is switched on, whoever draws it; this tells, from the game's state, which containers the next
// picture shows (the shown window's alone while one is up and not yet answered, else the current screen's
// too) and names every element that would take a click although none of them shows it. The game driver
// asks after each frame.

#include <string>
#include <vector>

class Main;

// "container/element" for each element that takes clicks outside what is drawn; empty when all is well.
std::vector<std::string> FindUnseenClickables(Main& main);

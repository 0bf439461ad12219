/*
 * Each update switches the game straight to screen 1 and returns false.
 */
#include "GUI/ScriptMoview.h"

#include "Main.h"

bool ScriptMoview::Update(float)
{
    if (Main* main = Main::GetSingletonPtr())
        main->SetCurrent(1);
    return false;
}

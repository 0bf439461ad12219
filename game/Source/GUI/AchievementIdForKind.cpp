/*
 * Maps a sold goods code to the achievement id that sale advances, with 0 for none.
 */
#include "GUI/AchievementIdForKind.h"

uint32_t AchievementIdForKind(uint32_t code)
{
    switch (code) {
    case 84:
        return 7;
    case 85:
        return 8;
    case 86:
        return 10;
    case 87:
        return 3;
    case 88:
        return 1;
    default:
        return 0;
    }
}

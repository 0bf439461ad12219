/*
 * Defines the TableCost singleton's accessor under the "Game.exe" tag, to match the declaration in
 * its header.
 */
#include "Game/TableCost.h"

CORVANE_DEFINE_ACCESSOR_TAG(TableCost, "Game.exe")

// The program: the game, on the content beside it or installed with it.

#include "GameEntry.h"

int main(int argc, char** argv)
{
    return RunGame(argc, argv);
}

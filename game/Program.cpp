// The program: the game, run from the folder that holds its media/ and fsdata/.

#include "GameEntry.h"

int main()
{
    return RunGame();
}

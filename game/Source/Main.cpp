// The program's entry: for now the engine runs an empty application in its 1024 x 768 window.

#include "App/Application.h"

int main(int argc, char** argv)
{
    Corvane::Application application(0);
    return application.Run("Brambleton", 1024, 768, true);
}

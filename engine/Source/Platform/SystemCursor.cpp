#include "Platform/SystemCursor.h"

#include <SDL.h>

namespace Corvane::Platform {

void ShowSystemCursor(bool visible)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Corvane::Platform

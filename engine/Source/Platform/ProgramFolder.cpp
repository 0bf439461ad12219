/*
 * Copies SDL's base path, frees SDL's string, and trims trailing slashes but keeps a lone root
 * slash.
 */
#include "Platform/ProgramFolder.h"

#include <SDL.h>

namespace Corvane::Platform {

std::string ProgramFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return "";
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace Corvane::Platform

/*
 * Holds at most one registered image cursor in sImageCursor and moves SDL's pointer between it,
 * the default arrow and no pointer at all, doing nothing before SDL's video subsystem is up.
 * SetColourCursor replaces the image cursor and ReleaseColourCursor frees it; both move SDL off a
 * cursor before freeing it if that cursor is current.
 */
#include "Platform/SystemCursor.h"

#include <SDL.h>

#include "Platform/Window.h"

namespace Corvane::Platform {

namespace {

// Owned here: freed only when a new image replaces it or on ReleaseColourCursor.
SDL_Cursor* sImageCursor = nullptr;

// The cursor message comes with every pointer move: only what differs from SDL's own state is changed.
void Show(SDL_Cursor* cursor, bool visible)
{
    if (cursor && SDL_GetCursor() != cursor)
        SDL_SetCursor(cursor);
    const int wanted = visible ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != wanted)
        SDL_ShowCursor(wanted);
}

} // namespace

void ShowSystemCursor(bool visible)
{
    // With visible false and no image cursor, the cursor passed is null, so Show leaves the
    // current cursor set and only hides the pointer.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        Show(visible ? SDL_GetDefaultCursor() : sImageCursor, visible || sImageCursor);
}

void HidePointer()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) != SDL_DISABLE)
        SDL_ShowCursor(SDL_DISABLE);
}

bool SetColourCursor(const uint32_t* argb, int width, int height, int hotX, int hotY)
{
    if (!argb || width <= 0 || height <= 0 || !SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    // The pixels are only read while the cursor is made, so the caller's buffer is wrapped, not copied.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return false;
    SDL_Cursor* previous = sImageCursor;
    sImageCursor = cursor;
    // The new cursor is put in place before the old one is freed, so SDL is never left holding a
    // freed cursor.
    if (previous) {
        if (SDL_GetCursor() == previous)
            SDL_SetCursor(cursor);
        SDL_FreeCursor(previous);
    }
    return true;
}

void ReleaseColourCursor()
{
    if (!sImageCursor || !SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (SDL_GetCursor() == sImageCursor)
        SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(sImageCursor);
    sImageCursor = nullptr;
}

int64_t PointerHitTest()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return kHitNowhere;
    return SDL_GetMouseFocus() ? kHitClient : kHitNowhere;
}

} // namespace Corvane::Platform

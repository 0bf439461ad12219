/*
 * Reports a message on stderr first and then, when a display seems present, in an SDL error box.
 * AskOkCancel returns 2 only for Cancel; it returns 1 when there is no display, when the box fails
 * and for every other answer.
 */
#include "Platform/Dialog.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Corvane::Platform {

namespace {
bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The offscreen and dummy drivers mean no display even when DISPLAY is set; otherwise an X11
    // or Wayland variable must be set.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}
} // namespace

int AskOkCancel(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!HasDisplay())
        return 1;

    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = 1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // Answered as OK, as a player would most often answer it; the reason stays beside the text above.
        std::fprintf(stderr, "The box could not be shown: %s\n", SDL_GetError());
        return 1;
    }
    // A negative id means the box was closed without pressing a button.
    if (pressed < 0)
        return 1;
    return pressed == 2 ? 2 : 1;
}

void ShowMessage(const std::string& caption, const std::string& text)
{
    // Only the text goes to stderr here; the caption appears in the box alone.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

} // namespace Corvane::Platform

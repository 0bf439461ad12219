#include "GUI/PumpMessages.h"

#include <thread>

#include "App/Application.h"

namespace {

// Statics are made before main runs, so this is the main thread.
const std::thread::id gMainThread = std::this_thread::get_id();

} // namespace

int PumpMessages()
{
    if (std::this_thread::get_id() != gMainThread)
        return 0;
    if (Corvane::Application* app = Corvane::Application::GetCurrent())
        app->PumpMessages();
    return 0;
}

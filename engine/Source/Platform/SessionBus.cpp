#include "Platform/SessionBus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane::Platform {

void KeepFromStartingASessionBus()
{
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (named && *named)
        return;
    // The user's bus of a systemd login, which libdbus tries before it autolaunches.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
        bus.st_uid == getuid())
        return;
    // An address of a kind libdbus refuses at once: SDL goes on without the bus, and starts none.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace Corvane::Platform

#pragma once
// The desktop's session bus, which SDL asks (through libdbus) for the screensaver, input methods and thread
// priorities.

namespace Corvane::Platform {

// Where the environment names no session bus and the user has none at its usual place, libdbus would
// autolaunch one on the X display (dbus-launch and a dbus-daemon) that outlives the program until the display
// ends, once a start: over ssh, in a container, under a bare X server. Such a bus would serve nothing the
// game asks for (nobody else is on it), so the program then runs without one, and so does what it starts.
// Call before SDL starts anything.
void KeepFromStartingASessionBus();

} // namespace Corvane::Platform

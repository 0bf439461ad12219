#pragma once
// The game's process-wide flags. The loading threads and the main thread share them, so each is atomic;
// the loading lock is a real mutex that the start-up load, the level loader and device resets take.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

class GameApplication;

// Set by the exit question to end the game; cleared when the game initialises.
extern std::atomic<uint8_t> gQuitRequested;
// The game draws the cursor image itself instead of the window system's cursor.
extern std::atomic<uint8_t> gSoftwareCursor;
// Set while a loading thread works: no window repaints and no profile saving meanwhile.
extern std::atomic<uint8_t> gLoading;
// Held for the whole of a load; a device reset is skipped while it is held.
extern std::mutex gLoadingLock;
// A modal game window is shown: the level holds still.
extern std::atomic<uint8_t> gModalWindow;
// Clicks on windows and on the field are blocked (a window, a tutorial step or a level screen holds them).
extern std::atomic<uint8_t> gClickBlockWindow;
extern std::atomic<uint8_t> gClickBlockGame;
// The developers' keys during a level (M money, D goods, 9 goals met, 0 the shop robbed, F a carrot on the
// shop's shelves): on from the start, and nothing switches it off.
extern std::atomic<uint8_t> gCheatSwitch;
// The threads of the start-up load and of the level loader; not joinable while none runs. Neither is ever
// cut short: a quit asks a load to stop between its steps and waits for it.
extern std::thread gMainLoadThread;
extern std::thread gLevelLoadThread;
// The seed the main menu gives the random source when the game starts: the calendar time when empty (as
// for players); a test or a benchmark that replays a run sets it.
extern std::optional<uint32_t> gFixedSeed;
// The running game, set by the entry function.
extern GameApplication* gApplication;

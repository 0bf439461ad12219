/*
 * Defines the shared state; every flag starts at 0 except gCheatSwitch at 1, and gFixedSeed starts
 * empty.
 */
#include "GameGlobals.h"

std::atomic<uint8_t> gQuitRequested{0};
std::atomic<uint8_t> gSoftwareCursor{0};
std::atomic<uint8_t> gLoading{0};
std::mutex gLoadingLock;
std::atomic<uint8_t> gModalWindow{0};
std::atomic<uint8_t> gClickBlockWindow{0};
std::atomic<uint8_t> gClickBlockGame{0};
std::atomic<uint8_t> gCheatSwitch{1};
std::thread gMainLoadThread;
std::thread gLevelLoadThread;
std::optional<uint32_t> gFixedSeed;
GameApplication* gApplication = nullptr;

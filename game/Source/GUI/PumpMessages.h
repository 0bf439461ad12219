#pragma once
// Dispatches every window message waiting, on the main thread; the main thread calls it while a loading
// thread works. Elsewhere it returns at once: the window system takes messages on the main thread only.
int PumpMessages();

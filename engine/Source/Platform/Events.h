#pragma once
// The message pump: takes pending window-system events, feeds keyboard, mouse and typed text into the
// input state, and hands out the window messages one at a time. Main thread only.

#include <cstdint>

#include "Platform/Window.h"

namespace Corvane::Platform {

// Starts the event side of the window system; safe to call more than once.
bool InitEvents();

// Takes the next pending message. Input events are absorbed on the way. Returns false when none waits.
bool PeekWindowMessage(WindowMessage& out);

// Queues a message for a later PeekWindowMessage (messages posted by the program come first).
void PostWindowMessage(const WindowMessage& message);

// Drops every queued message (used between runs in tests).
void DiscardWindowMessages();

// The next loss of the focus SDL tells of is not the player's doing (a manager taking the window into its frame
// unmaps it a moment): the game is not told, and stays as it was. The window's watch calls this as SDL tells it.
void IgnoreNextFocusLoss();

// How many times the window's picture has been lost to the window system: shown, uncovered, restored or
// resized, the window needs drawing again even when the program's picture has not changed.
uint64_t WindowPictureLosses();
// The pump calls this for each such event (and tests for a window event they stand in for).
void NoteWindowPictureLost();

} // namespace Corvane::Platform

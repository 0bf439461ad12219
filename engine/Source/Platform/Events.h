#pragma once
// The message pump: takes pending window-system events, feeds keyboard, mouse and typed text into the
// input state, and hands out the window messages one at a time. Main thread only.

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

} // namespace Corvane::Platform

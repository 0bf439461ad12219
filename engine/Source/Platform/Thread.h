#pragma once
// Threads the crash report can speak for. Its handler runs on a stack of its own, so that a thread that
// overflows its stack is still reported; that stack is the thread's own, each thread needs one, and a
// thread without it dies of an overflow without a word. Every thread the engine or the game starts is
// started by StartThread; a callback that a library runs on a thread of its own (the sound output's)
// calls GiveThreadSignalStack when it runs.

#include <functional>
#include <thread>
#include <utility>

namespace Corvane::Platform {

// Gives the calling thread its stack for signal handlers, once; it is freed when the thread ends (and the
// one it had before, as a sanitizer's, put back). A thread that has one as large already keeps that.
// Cheap after the first call on a thread.
void GiveThreadSignalStack();

// std::thread(function, arguments...), the new thread given its signal stack first.
template <class Function, class... Arguments>
std::thread StartThread(Function&& function, Arguments&&... arguments)
{
    return std::thread([body = std::bind_front(std::forward<Function>(function),
                                               std::forward<Arguments>(arguments)...)]() mutable {
        GiveThreadSignalStack();
        body();
    });
}

} // namespace Corvane::Platform

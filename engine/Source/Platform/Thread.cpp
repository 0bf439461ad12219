#include "Platform/Thread.h"

#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

namespace Corvane::Platform {

namespace {

// Room for the crash report's handler: its lines, the unwinder and the start of the box's copy.
constexpr size_t kStackSize = 64 * 1024;

// The thread's signal stack, with an inaccessible page below it so that a handler that outgrew it faults
// rather than writing over whatever lies there.
struct SignalStack {
    bool given = false;
    void* mapping = nullptr;
    size_t mappingSize = 0;
    stack_t before{};

    ~SignalStack()
    {
        if (!mapping)
            return;
        sigaltstack(&before, nullptr);
        munmap(mapping, mappingSize);
    }
};

thread_local SignalStack tStack;

} // namespace

void GiveThreadSignalStack()
{
    SignalStack& own = tStack;
    if (own.given)
        return;
    own.given = true;
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0)
        return;
    if (!(current.ss_flags & SS_DISABLE) && current.ss_size >= kStackSize)
        return;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t size = page + kStackSize;
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    mprotect(mapping, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + page;
    stack.ss_size = kStackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(mapping, size);
        return;
    }
    own.mapping = mapping;
    own.mappingSize = size;
    own.before = current;
}

} // namespace Corvane::Platform

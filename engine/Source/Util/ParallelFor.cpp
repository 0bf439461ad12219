#include "Util/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Thread.h"

namespace Corvane {

namespace {

// Helpers besides the calling thread; a few are enough for file reads and leave the renderer its cores.
constexpr unsigned kMaxHelpers = 3;
} // namespace

void ParallelFor(size_t count, const std::function<void(size_t)>& work, size_t itemsPerHelper)
{
    std::atomic<size_t> next{0};
    auto take = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>({kMaxHelpers, cores - 1, count / std::max<size_t>(1, itemsPerHelper),
                                           count > 0 ? count - 1 : 0}); // the calling thread takes one too
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t h = 0; h < helpers; ++h) {
        try {
            threads.push_back(Platform::StartThread(take));
        } catch (const std::system_error&) {
            break; // no thread to be had: the calling thread does the rest
        }
    }
    take();
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace Corvane

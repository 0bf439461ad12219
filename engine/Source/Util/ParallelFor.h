#pragma once
// Runs work(0) to work(count - 1) on the calling thread and a few helpers at once, and returns when all
// are done. For loads made of many independent files: each index's work must touch only its own results
// and what is safe to share between threads.

#include <cstddef>
#include <functional>

namespace Corvane {

// itemsPerHelper: how many items make a helper thread worth its start (1 for items as heavy as an image's
// decode).
void ParallelFor(size_t count, const std::function<void(size_t)>& work, size_t itemsPerHelper = 4);

} // namespace Corvane

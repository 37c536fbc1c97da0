// Counts the benchmark program's allocations.
#pragma once

#include <cstdint>

namespace Brackenhold::Bench {

/// Calls of operator new on this thread so far.
std::int64_t AllocationCount();

}  // namespace Brackenhold::Bench

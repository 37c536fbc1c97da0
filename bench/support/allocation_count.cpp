/*
 * Replaces the program's global operator new and delete so that each thread counts its own
 * allocations.
 */
#include "support/allocation_count.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t allocations = 0;

}  // namespace

std::int64_t Brackenhold::Bench::AllocationCount() { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would be taken for exhausted memory here.
  if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

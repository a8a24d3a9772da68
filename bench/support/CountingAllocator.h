// Replaces the global operator new of a benchmark program so it can report heap allocations a frame.
// Include it from exactly one source file of the program: the replacement operators are defined here.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
// Every allocation of the program since it started; benchmarks read it before and after their loop.
inline std::atomic<std::uint64_t> gAllocations{0};
}  // namespace bench

// g++ pairs the replaced operators with the built-in ones when it inlines them and warns of a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

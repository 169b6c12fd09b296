// SPDX-License-Identifier: Apache-2.0

#include "heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zorv::cli {

namespace {
constexpr std::size_t kReserve = std::size_t{512} << 20;  // address space, not memory
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
constexpr int kDefaultTopPad = 128 << 10;
}  // namespace

void UseLargeHeapPages() {
  // Strings of a whole template (up to 32 MiB) come from the heap too, and what is freed stays
  // there for the next allocation rather than going back to the system and faulting in anew.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
  // The next extension of the heap takes the reserve with it; the whole of it is marked.
  mallopt(M_TOP_PAD, static_cast<int>(kReserve));
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // Written to, so that the compiler keeps the allocation that extends the heap.
  auto* volatile probe = static_cast<char*>(std::malloc(std::size_t{4} << 20));
  if (probe != nullptr) probe[0] = 0;
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, kDefaultTopPad);
  const std::uintptr_t from = (before + kLargePage - 1) & ~(kLargePage - 1);
  if (before != static_cast<std::uintptr_t>(-1) && after > from) {
    madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE);  // a hint: may fail
  }
  std::free(probe);
}

}  // namespace zorv::cli

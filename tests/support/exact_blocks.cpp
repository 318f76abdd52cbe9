// Makes each of the library's blocks end, for AddressSanitizer, where its bytes end. The aligned allocator
// asks for more than it hands out, and what is left behind a block would hide a small overrun.
#include <sanitizer/asan_interface.h>

#include <utility>

#include "core/memory.h"
#include "core/region.h"

namespace px::test {
namespace {

void* malloc_and_poison_slack(size_t bytes);

// Replaced before `main`, for every test of the program.
const auto plain_malloc = std::exchange(px_alloc_funcs.malloc, malloc_and_poison_slack);

void* malloc_and_poison_slack(size_t bytes) {
  auto* const raw = static_cast<char*>(plain_malloc(bytes));
  if (!raw) return nullptr;
  const size_t block_start = sizeof raw + bytes_to_boundary(raw + sizeof raw, PX_ALLOC_ALIGN);
  const size_t slack = PX_ALLOC_EXTRA - block_start;
  __asan_poison_memory_region(raw + bytes - slack, slack);
  return raw;
}

}  // namespace
}  // namespace px::test

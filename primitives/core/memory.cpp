// Aligned blocks and images. The pointer that malloc returned is kept just in front of each block.
#include "core/memory.h"

#include <cstdlib>

#include "core/region.h"

// Each allocation here comes down to one byte count for `mem_alloc_aligned`, which takes memory
// from this table and moves the address up. A block goes back through `mem_free_aligned`, because
// its address is not the one that `malloc` returned.
constinit PxAllocFuncs px_alloc_funcs = {std::malloc, std::calloc, std::realloc, std::free};

namespace px {

void* mem_alloc_aligned(int64_t bytes) {
  if (bytes <= 0 || !fits_int32(bytes)) return nullptr;
  auto* const raw = static_cast<char*>(px_alloc_funcs.malloc(bytes + PX_ALLOC_EXTRA));
  if (!raw) return nullptr;

  // With 8-byte pointers, a `raw` 16 past a boundary moves to 24 and then to 32, so `raw` itself
  // is kept at raw + 8. The padding is at most 31 bytes, which PX_ALLOC_EXTRA covers.
  char* block = raw + sizeof raw;
  block += bytes_to_boundary(block, PX_ALLOC_ALIGN);
  store(block - sizeof raw, raw);
  return block;
}

void mem_free_aligned(void* block) {
  if (block) px_alloc_funcs.free(load<void*>(static_cast<char*>(block) - sizeof(void*)));
}

void* mem_alloc_array(int64_t count, int64_t element_bytes) {
  return fits_int32(count) ? mem_alloc_aligned(count * element_bytes) : nullptr;
}

void* vec_alloc_bytes(int64_t count) { return mem_alloc_array(count, 1); }
void* vec_alloc_words(int64_t count) { return mem_alloc_array(count, 2); }
void* vec_alloc_dwords(int64_t count) { return mem_alloc_array(count, 4); }

template <int Channels>
uint8_t* alloc_image(int32_t width, int32_t height, int32_t* step_out) {
  if (!step_out) return nullptr;
  *step_out = 0;
  if (is_empty({width, height})) return nullptr;

  const int64_t step = round_up(int64_t{width} * Channels, PX_IMAGE_ROW_ALIGN);
  if (!fits_int32(step)) return nullptr;
  *step_out = static_cast<int32_t>(step);
  // A product that is too large gives null although `*step_out` is already set, so only the
  // pointer tells success.
  return static_cast<uint8_t*>(mem_alloc_aligned(step * height));
}

PX_INSTANTIATE(alloc_image<1>);
PX_INSTANTIATE(alloc_image<3>);

}  // namespace px

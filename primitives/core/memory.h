// The aligned allocator that all of the library's memory comes from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/level.h"

extern "C" {
struct PxAllocFuncs {
  void* (*malloc)(size_t);
  void* (*calloc)(size_t, size_t);
  void* (*realloc)(void*, size_t);
  void (*free)(void*);
};

// The standard library's functions; only tests replace them.
extern PxAllocFuncs px_alloc_funcs;
}

namespace px {

inline constexpr int PX_ALLOC_ALIGN = 32;
inline constexpr int PX_ALLOC_EXTRA = PX_ALLOC_ALIGN + sizeof(void*);
inline constexpr int PX_IMAGE_ROW_ALIGN = 32;

// An uninitialised block, or null: also for a count below 1 or a block above 2^31 - 1 bytes. Counts are
// 64 bits wide, so that a product which is too large is refused here and not truncated by the caller.
void* mem_alloc_aligned(int64_t bytes);
void* mem_alloc_array(int64_t count, int64_t element_bytes);
void* vec_alloc_bytes(int64_t count);
void* vec_alloc_words(int64_t count);
void* vec_alloc_dwords(int64_t count);

// Ignores null.
void mem_free_aligned(void* block);

template <int Channels>
uint8_t* alloc_image(int32_t width, int32_t height, int32_t* step_out);

// Allocation is the same at every level.
inline constexpr auto& vec_alloc_bytes_lv23 = vec_alloc_bytes;
inline constexpr auto& vec_alloc_words_lv23 = vec_alloc_words;
PX_TWO_LEVEL_NAMES(px_alloc_u8c1, alloc_image<1>);
PX_TWO_LEVEL_NAMES(px_alloc_u8c3, alloc_image<3>);
PX_TWO_LEVEL_NAMES(px_free, mem_free_aligned);

// Owns an aligned block of `count` uninitialised elements; false when it could not be allocated.
template <class T>
class AlignedBlock {
 public:
  PX_INLINE AlignedBlock() = default;
  PX_INLINE explicit AlignedBlock(int64_t count)
      : data_(static_cast<T*>(mem_alloc_array(count, sizeof(T)))) {}
  PX_INLINE AlignedBlock(AlignedBlock&& other) noexcept : data_(other.release()) {}
  PX_INLINE AlignedBlock& operator=(AlignedBlock&& other) noexcept {
    T* const taken = other.release();
    mem_free_aligned(data_);
    data_ = taken;
    return *this;
  }
  PX_INLINE ~AlignedBlock() { mem_free_aligned(data_); }

  PX_INLINE explicit operator bool() const { return data_ != nullptr; }
  PX_INLINE T* get() const { return data_; }
  PX_INLINE T& operator[](ptrdiff_t index) const { return data_[index]; }
  PX_INLINE T* release() {
    T* const data = data_;
    data_ = nullptr;
    return data;
  }

 private:
  T* data_ = nullptr;
};

}  // namespace px

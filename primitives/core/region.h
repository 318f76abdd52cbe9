// Rows of an image, and the size arithmetic and argument checks that the operations share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/level.h"

namespace px {

// A region's first row and the distance to the next in bytes. `rows[y]` is row y.
template <class T>
struct Rows {
  T* first;
  ptrdiff_t step;

  PX_INLINE T* operator[](ptrdiff_t y) const {
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(first) + y * step);
  }
};
template <class T>
Rows(T*, ptrdiff_t) -> Rows<T>;

// Reads or writes a sample or a vector at any address: a row of wide samples may start at an odd byte.
template <class T>
PX_INLINE T load(const void* from) {
  T value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
PX_INLINE void store(void* to, T value) {
  std::memcpy(to, &value, sizeof value);
}

// Copies samples at any address. A compiler may take a typed pointer that memcpy is given to be aligned.
PX_INLINE void copy_bytes(void* to, const void* from, size_t bytes) { std::memcpy(to, from, bytes); }

// The same, where the two may overlap.
PX_INLINE void move_bytes(void* to, const void* from, size_t bytes) { std::memmove(to, from, bytes); }

// Bytes from `address` up to the next multiple of `alignment`; 0 on one.
PX_INLINE ptrdiff_t bytes_to_boundary(const void* address, uintptr_t alignment) {
  return static_cast<ptrdiff_t>(-reinterpret_cast<uintptr_t>(address) % alignment);
}

PX_INLINE constexpr bool fits_int32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// For a value of 0 or more.
PX_INLINE constexpr int64_t round_up(int64_t value, int64_t multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

PX_INLINE constexpr bool is_empty(PxSize size) { return size.width <= 0 || size.height <= 0; }

// Calls `run(src, dst, pixels)` for each row, or just once when neither region has gaps between its rows.
template <int SrcPixelBytes, int DstPixelBytes, class Run>
PX_INLINE void for_each_run(Rows<const uint8_t> src, Rows<uint8_t> dst, int64_t width, int32_t height,
                            Run run) {
  if (src.step == width * SrcPixelBytes && dst.step == width * DstPixelBytes) {
    width *= height;
    height = 1;
  }
  for (int32_t y = 0; y < height; ++y) run(src[y], dst[y], width);
}

// The usual first checks, in the usual order: every pointer, then the size.
template <class... T>
PX_INLINE PxStatus check_region(PxSize size, T*... pointers) {
  if ((... || !pointers)) return PX_ERR_NULL_PTR;
  return is_empty(size) ? PX_ERR_SIZE : PX_OK;
}

}  // namespace px

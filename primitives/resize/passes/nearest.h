// Nearest-neighbour kernels. They only copy, so one set serves every level and any samples of its size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/region.h"

namespace px {

// Steps and offsets count samples. Only the kernels for three channels read `pixel_stride`, which is that of
// the destination. Returns `height`.
template <class T, int Channels>
int32_t nearest_kernel(const T* src, T* dst, int32_t dst_step, int32_t width, int32_t height,
                       const int32_t* row_offsets, const int32_t* col_offsets, int32_t pixel_stride) {
  constexpr size_t kPixelBytes = Channels * sizeof(T);
  const ptrdiff_t pitch = Channels == 3 ? pixel_stride : Channels;
  if (width <= 0) return height;

  for (ptrdiff_t y = 0; y < height; ++y) {
    T* const to = dst + y * dst_step;
    if (y > 0 && row_offsets[y] == row_offsets[y - 1] && pitch == Channels) {
      move_bytes(to, to - dst_step, width * kPixelBytes);
      continue;
    }
    const T* const from = src + row_offsets[y];
#pragma GCC unroll 4
    for (ptrdiff_t x = 0; x < width; ++x) copy_bytes(to + x * pitch, from + col_offsets[x], kPixelBytes);
  }
  return height;
}

inline constexpr auto& rsz_nearest_u8c1 = nearest_kernel<uint8_t, 1>;
inline constexpr auto& rsz_nearest_u8c3 = nearest_kernel<uint8_t, 3>;
inline constexpr auto& rsz_nearest_u8c4 = nearest_kernel<uint8_t, 4>;
inline constexpr auto& rsz_nearest_u16c1 = nearest_kernel<uint16_t, 1>;
inline constexpr auto& rsz_nearest_u16c3 = nearest_kernel<uint16_t, 3>;
inline constexpr auto& rsz_nearest_u16c4 = nearest_kernel<uint16_t, 4>;
inline constexpr auto& rsz_nearest_f32c1 = nearest_kernel<float, 1>;
inline constexpr auto& rsz_nearest_f32c3 = nearest_kernel<float, 3>;
inline constexpr auto& rsz_nearest_f32c4 = nearest_kernel<float, 4>;
inline constexpr auto& rsz_nearest_f64c1 = nearest_kernel<double, 1>;
inline constexpr auto& rsz_nearest_f64c3 = nearest_kernel<double, 3>;
inline constexpr auto& rsz_nearest_f64c4 = nearest_kernel<double, 4>;

}  // namespace px

// Reduction by area averaging: each destination pixel is the mean of the source area that it covers.
#pragma once

#include <cstdint>

#include "core/level.h"
#include "core/region.h"

namespace px {

// Which ratios have a fraction.
enum RszAreaCase : int32_t {
  PX_RSZ_AREA_WHOLE = 0,
  PX_RSZ_AREA_FRAC_Y = 1,
  PX_RSZ_AREA_FRAC_X = 2,
  PX_RSZ_AREA_FRAC_XY = 3,
};

template <class T>
struct AreaJob {
  Rows<const T> src;
  Rows<T> dst;
  PxSize src_size;  // No more is read: what a destination pixel covers beyond it counts as 0.
  PxSize dst_size;
  double x_ratio;  // Source lines for each destination line; at least 1.
  double y_ratio;
  double normaliser;  // A pixel is its weighted sum times this.
  RszAreaCase ratio_case;
};

// Returns PX_OK, with nothing done for an unknown case, or PX_ERR_NO_MEMORY with nothing written.
PX_EACH_LEVEL(template <class T, int Channels> PxStatus reduce_area(const AreaJob<T>& job));

// The pixel stride is 3 or 4; a fourth element is left as it is.
PX_EACH_LEVEL(template <class T> PxStatus reduce_area_c3(const AreaJob<T>& job, int32_t pixel_stride));

// A kernel is one of those two, with the job as loose arguments. Steps are in bytes. Only the kernels for
// three channels have a `PixelStride`.
template <class T, auto& Reduce, class... PixelStride>
PxStatus area_kernel(const T* src, T* dst, int32_t src_step, int32_t dst_step, int32_t columns, int32_t rows,
                     int32_t dst_width, int32_t dst_height, double x_ratio, double y_ratio, double normaliser,
                     PixelStride... pixel_stride, RszAreaCase ratio_case) {
  const AreaJob<T> job{.src = {src, src_step},
                       .dst = {dst, dst_step},
                       .src_size = {columns, rows},
                       .dst_size = {dst_width, dst_height},
                       .x_ratio = x_ratio,
                       .y_ratio = y_ratio,
                       .normaliser = normaliser,
                       .ratio_case = ratio_case};
  return Reduce(job, pixel_stride...);
}

PX_LEVEL_ALIAS(rsz_area_u8c1, area_kernel<uint8_t, reduce_area<uint8_t, 1>>);
PX_LEVEL_ALIAS(rsz_area_u16c1, area_kernel<uint16_t, reduce_area<uint16_t, 1>>);
PX_LEVEL_ALIAS(rsz_area_f32c1, area_kernel<float, reduce_area<float, 1>>);
PX_LEVEL_ALIAS(rsz_area_u8c3, area_kernel<uint8_t, reduce_area_c3<uint8_t>, int32_t>);
PX_LEVEL_ALIAS(rsz_area_u16c3, area_kernel<uint16_t, reduce_area_c3<uint16_t>, int32_t>);
PX_LEVEL_ALIAS(rsz_area_f32c3, area_kernel<float, reduce_area_c3<float>, int32_t>);
PX_LEVEL_ALIAS(rsz_area_u8c4, area_kernel<uint8_t, reduce_area<uint8_t, 4>>);
PX_LEVEL_ALIAS(rsz_area_u16c4, area_kernel<uint16_t, reduce_area<uint16_t, 4>>);
PX_LEVEL_ALIAS(rsz_area_f32c4, area_kernel<float, reduce_area<float, 4>>);

}  // namespace px

// Reduction by area averaging: each destination pixel is the mean of the source area that it covers.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

// Which ratios have a fraction.
enum RszAreaCase : int32_t {
  PX_RSZ_AREA_WHOLE = 0,
  PX_RSZ_AREA_FRAC_Y = 1,
  PX_RSZ_AREA_FRAC_X = 2,
  PX_RSZ_AREA_FRAC_XY = 3,
};

// Steps are in bytes. Only `columns` by `rows` source pixels are read, and what a destination pixel covers
// beyond them counts as 0. The ratios are source lines per destination line, at least 1; a pixel is its
// weighted sum times `normaliser`. Returns PX_OK, with nothing done for an unknown case, or PX_ERR_NO_MEMORY
// with nothing written.
PX_EACH_LEVEL(template <class T, int Channels>
              PxStatus area_kernel(const T* src, T* dst, int32_t src_step, int32_t dst_step, int32_t columns,
                                   int32_t rows, int32_t dst_width, int32_t dst_height, double x_ratio,
                                   double y_ratio, double normaliser, RszAreaCase ratio_case));

// The pixel stride is 3 or 4; a fourth element is left as it is.
PX_EACH_LEVEL(template <class T> PxStatus area_kernel_c3(const T* src, T* dst, int32_t src_step,
                                                         int32_t dst_step, int32_t columns, int32_t rows,
                                                         int32_t dst_width, int32_t dst_height,
                                                         double x_ratio, double y_ratio, double normaliser,
                                                         int32_t pixel_stride, RszAreaCase ratio_case));

PX_LEVEL_ALIAS(rsz_area_u8c1, area_kernel<uint8_t, 1>);
PX_LEVEL_ALIAS(rsz_area_u16c1, area_kernel<uint16_t, 1>);
PX_LEVEL_ALIAS(rsz_area_f32c1, area_kernel<float, 1>);
PX_LEVEL_ALIAS(rsz_area_u8c3, area_kernel_c3<uint8_t>);
PX_LEVEL_ALIAS(rsz_area_u16c3, area_kernel_c3<uint16_t>);
PX_LEVEL_ALIAS(rsz_area_f32c3, area_kernel_c3<float>);
PX_LEVEL_ALIAS(rsz_area_u8c4, area_kernel<uint8_t, 4>);
PX_LEVEL_ALIAS(rsz_area_u16c4, area_kernel<uint16_t, 4>);
PX_LEVEL_ALIAS(rsz_area_f32c4, area_kernel<float, 4>);

}  // namespace px

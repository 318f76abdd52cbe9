// The driver of nearest, linear, cubic and Lanczos resizing, and the adapters between it and the public
// entry.
#pragma once

#include "core/level.h"
#include "resize/area_driver.h"
#include "resize/axis_map.h"
#include "resize/request.h"
#include "resize/tables/kernel_tables.h"

namespace px {

// How a request's positions are mapped to the source and sampled there.
struct RszSampling {
  double x_shift;  // Added to every source position.
  double y_shift;
  PxInterpolation interpolation;
  RszMapConvention convention;
};

// Builds the tables and row buffers of a request, and calls one of `kernels` for each plane.
PxStatus resize_with(const RszKernelTables& kernels, RszRequest request, RszSampling sampling);

// The arguments are those of RszRequest and RszSampling; `roi` is clipped in place. Returns what
// RszRequest::check does, then PX_ERR_INTERPOLATION, PX_ERR_RESIZE_EMPTY, PX_ERR_SIZE (an offset beyond
// 32 bits), PX_WARN_NO_OPERATION (an unknown sample type), PX_ERR_NO_MEMORY or PX_OK.
template <const RszKernelTables& Kernels>
PxStatus rsz_driver(const void* src, int32_t src_width, int32_t src_height, int32_t src_step, PxRect* roi,
                    void* dst, int32_t dst_step, PxSize dst_size, double x_factor, double y_factor,
                    double x_shift, double y_shift, int32_t pixel_stride, int32_t channels,
                    RszSampleType sample_type, int32_t planar, PxInterpolation interpolation,
                    RszMapConvention convention) {
  const RszRequest request{.src = src,
                           .src_size = {src_width, src_height},
                           .src_step = src_step,
                           .roi = roi,
                           .dst = dst,
                           .dst_step = dst_step,
                           .dst_size = dst_size,
                           .x_factor = x_factor,
                           .y_factor = y_factor,
                           .pixel_stride = pixel_stride,
                           .channels = channels,
                           .sample_type = sample_type,
                           .planar = planar != 0};
  const RszSampling sampling{
      .x_shift = x_shift, .y_shift = y_shift, .interpolation = interpolation, .convention = convention};
  return resize_with(Kernels, request, sampling);
}

inline constexpr auto& rsz_driver_lv01 = rsz_driver<rsz_kernels_lv01>;
inline constexpr auto& rsz_driver_lv23 = rsz_driver<rsz_kernels_lv23>;
inline constexpr auto& rsz_driver_lv4 = rsz_driver<rsz_kernels_lv4>;
inline constexpr auto& rsz_driver_lv5 = rsz_driver<rsz_kernels_lv5>;

template <auto& Driver, RszAreaDriver& AreaDriver>
PxStatus resize_u8c3(const uint8_t* src, PxSize src_size, int32_t src_step, PxRect roi, uint8_t* dst,
                     int32_t dst_step, PxSize dst_size, double x_factor, double y_factor,
                     PxInterpolation interpolation) {
  constexpr int32_t kChannels = 3, kInterleaved = 0;
  if (interpolation == PX_INTERP_AREA && x_factor <= 1 && y_factor <= 1) {
    return AreaDriver(src, src_size, src_step, &roi, dst, dst_step, dst_size, x_factor, y_factor, kChannels,
                      kChannels, PX_RSZ_U8, kInterleaved);
  }
  return Driver(src, src_size.width, src_size.height, src_step, &roi, dst, dst_step, dst_size, x_factor,
                y_factor, 0, 0, kChannels, kChannels, PX_RSZ_U8, kInterleaved, interpolation,
                PX_RSZ_MAP_SCALE);
}

inline constexpr auto& px_resize_u8c3_lv01 = resize_u8c3<rsz_driver_lv01, rsz_area_driver_lv01>;
inline constexpr auto& px_resize_u8c3_lv23 = resize_u8c3<rsz_driver_lv23, rsz_area_driver_lv23>;
inline constexpr auto& px_resize_u8c3_lv4 = resize_u8c3<rsz_driver_lv4, rsz_area_driver_lv4>;
inline constexpr auto& px_resize_u8c3_lv5 = resize_u8c3<rsz_driver_lv5, rsz_area_driver_lv5>;

}  // namespace px

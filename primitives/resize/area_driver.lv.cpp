// Derives each plane's ratios and sizes from a request, and picks the reduction for its layout.
#include "resize/area_driver.h"

#include "core/simd.h"
#include "resize/area/kernels.h"
#include "resize/area/windows.h"

namespace px::PX_LEVEL {
namespace {

// The channels that a kernel sees. Any count but 1 and 4 is taken for 3.
int kernel_channels(const RszRequest& request) {
  return request.planar || request.channels == 1 ? 1 : request.channels == 4 ? 4 : 3;
}

// A ratio just above a whole number counts as whole, but one just below does not.
bool has_fraction(double ratio) {
  return ratio - static_cast<double>(static_cast<int64_t>(ratio)) >= kAreaTolerance;
}

// What the destination covers and a pixel to spare, or the whole region.
int32_t columns_used(const RszRequest& request, double x_ratio) {
  return static_cast<int32_t>(min<double>((request.dst_size.width + 1.0) * x_ratio + 1, request.roi->width));
}

template <class T>
PxStatus reduce_plane(const RszRequest& request, int plane) {
  const double x_ratio = 1 / request.x_factor, y_ratio = 1 / request.y_factor;
  const auto ratio_case = static_cast<RszAreaCase>((has_fraction(x_ratio) ? PX_RSZ_AREA_FRAC_X : 0) |
                                                   (has_fraction(y_ratio) ? PX_RSZ_AREA_FRAC_Y : 0));
  const AreaJob<T> job{.src = {static_cast<const T*>(request.roi_origin(plane)), request.src_step},
                       .dst = {static_cast<T*>(request.dst_origin(plane)), request.dst_step},
                       .src_size = {columns_used(request, x_ratio), request.roi->height},
                       .dst_size = request.dst_size,
                       .x_ratio = x_ratio,
                       .y_ratio = y_ratio,
                       .normaliser = request.x_factor * request.y_factor,
                       .ratio_case = ratio_case};
  switch (kernel_channels(request)) {
    case 1: return reduce_area<T, 1>(job);
    case 4: return reduce_area<T, 4>(job);
    default: return reduce_area_c3(job, request.pixel_stride);
  }
}

template <class T>
PxStatus reduce_planes(const RszRequest& request) {
  PxStatus first_failure = PX_OK;
  for (int plane = 0; plane < request.plane_count(); ++plane) {
    const PxStatus status = reduce_plane<T>(request, plane);
    if (first_failure == PX_OK) first_failure = status;
  }
  return first_failure;
}

}  // namespace

PxStatus rsz_area_driver(const void* src, PxSize src_size, int32_t src_step, PxRect* roi, void* dst,
                         int32_t dst_step, PxSize dst_size, double x_factor, double y_factor,
                         int32_t pixel_stride, int32_t channels, RszSampleType sample_type, int32_t planar) {
  RszRequest request{.src = src,
                     .src_size = src_size,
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
  if (const PxStatus status = request.check(); status != PX_OK) return status;
  if (x_factor > 1 || y_factor > 1) return PX_ERR_RESIZE_FACTOR;
  if (kernel_channels(request) == 3 && pixel_stride != 3 && pixel_stride != 4) return PX_ERR_SIZE;
  request.clip_roi();
  if (const PxStatus status = request.fit_dst_to_scaled_roi(); status != PX_OK) return status;

  switch (sample_type) {
    case PX_RSZ_U8: return reduce_planes<uint8_t>(request);
    case PX_RSZ_U16: return reduce_planes<uint16_t>(request);
    case PX_RSZ_F32: return reduce_planes<float>(request);
    default: return PX_OK;
  }
}

}  // namespace px::PX_LEVEL

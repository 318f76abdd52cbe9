/*
 * Checks a resize request and settles its geometry. `check` comes first, as the later steps rely
 * on the bounds it proves; `clip_roi` then narrows the region, and `fit_dst_to_scaled_roi` derives
 * the destination from the narrowed size. The plane helpers serve both the checks and the finding
 * of each plane's pixels.
 */
#include "resize/request.h"

#include <algorithm>

#include "core/region.h"

namespace px {
namespace {

const void* source_plane(const RszRequest& request, int plane) {
  return request.planar ? load<const void*>(static_cast<const void* const*>(request.src) + plane)
                        : request.src;
}

bool has_null_image(const RszRequest& request) {
  // Must precede the loop, which reads plane pointers through these two when the image is planar.
  if (!request.src || !request.dst) return true;
  for (int plane = 0; plane < request.plane_count(); ++plane) {
    if (!source_plane(request, plane) || !request.dst_origin(plane)) return true;
  }
  return false;
}

// 0 for less than half a pixel. Compares in double, since a huge factor leaves the range of any integer.
int32_t scaled_extent(int32_t roi_extent, double factor, int32_t limit) {
  const double scaled = roi_extent * factor + kRszEpsilon;
  // Tested before the cast, because converting an out-of-range double to an integer is undefined.
  if (scaled >= limit) return limit;
  // 0.4 gives 0, 0.75 is raised to 1 and 2.5 is cut to 2.
  return scaled < 0.5 ? 0 : std::max(1, static_cast<int32_t>(scaled));
}

}  // namespace

PxStatus RszRequest::check() const {
  if (has_null_image(*this)) return PX_ERR_NULL_PTR;
  if (is_empty(src_size) || roi->x < 0 || roi->y < 0 || is_empty({roi->width, roi->height}))
    return PX_ERR_SIZE;
  if (roi->x >= src_size.width || roi->y >= src_size.height) return PX_WARN_ROI_OUTSIDE;
  if (is_empty(dst_size)) return PX_ERR_SIZE;
  // A NaN factor fails the comparison too.
  return x_factor > 0 && y_factor > 0 ? PX_OK : PX_ERR_RESIZE_FACTOR;
}

void RszRequest::clip_roi() const {
  // Subtracting can't overflow after `check`, and leaves at least 1. The method is const, yet it
  // changes the caller's rectangle through the pointer.
  roi->width = std::min(roi->width, src_size.width - roi->x);
  roi->height = std::min(roi->height, src_size.height - roi->y);
}

PxStatus RszRequest::fit_dst_to_scaled_roi() {
  dst_size = {scaled_extent(roi->width, x_factor, dst_size.width),
              scaled_extent(roi->height, y_factor, dst_size.height)};
  return is_empty(dst_size) ? PX_ERR_RESIZE_EMPTY : PX_OK;
}

int RszRequest::sample_bytes() const {
  return sample_type == PX_RSZ_F32 ? 4 : sample_type == PX_RSZ_U16 ? 2 : 1;
}

int RszRequest::plane_count() const { return !planar ? 1 : channels == 4 ? 4 : 3; }

const void* RszRequest::roi_origin(int plane) const {
  const ptrdiff_t pixel_bytes = ptrdiff_t{planar ? 1 : pixel_stride} * sample_bytes();
  const Rows rows{static_cast<const uint8_t*>(source_plane(*this, plane)), src_step};
  return rows[roi->y] + roi->x * pixel_bytes;
}

void* RszRequest::dst_origin(int plane) const {
  return planar ? load<void*>(static_cast<void* const*>(dst) + plane) : dst;
}

}  // namespace px

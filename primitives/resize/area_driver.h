// Turns a request for a reduction by area averaging into one AreaJob for each plane.
#pragma once

#include "core/level.h"
#include "resize/request.h"

namespace px {

// The arguments are those of RszRequest; `roi` is clipped in place. Returns what RszRequest::check does, then
// PX_ERR_RESIZE_FACTOR (above 1), PX_ERR_SIZE (three channels at a stride other than 3 or 4),
// PX_ERR_RESIZE_EMPTY, PX_ERR_NO_MEMORY (the other planes are still done) or PX_OK. For an unknown sample
// type nothing is written.
using RszAreaDriver = PxStatus(const void* src, PxSize src_size, int32_t src_step, PxRect* roi, void* dst,
                               int32_t dst_step, PxSize dst_size, double x_factor, double y_factor,
                               int32_t pixel_stride, int32_t channels, RszSampleType sample_type,
                               int32_t planar);

PX_LEVEL_FAMILY(RszAreaDriver, rsz_area_driver);

}  // namespace px

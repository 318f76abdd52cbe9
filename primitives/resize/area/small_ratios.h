// Area averaging of 8-bit samples by small whole ratios, in integers and straight from the source.
#pragma once

#include <cstdint>

#include "core/level.h"
#include "core/region.h"

namespace px {

// Writes the mean of each `window` of source pixels. Returns false, with nothing touched, unless this level
// has a quick way to the very bytes that scaling each sum by `normaliser` gives.
PX_EACH_LEVEL(template <int Channels> bool reduce_by_small_ratios(Rows<const uint8_t> src, Rows<uint8_t> dst,
                                                                  PxSize dst_size, PxSize window,
                                                                  double normaliser));

}  // namespace px

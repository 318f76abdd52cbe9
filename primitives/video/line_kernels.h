// The motion-adaptive deinterlacer's two candidates for a pixel, over whole rows. Level sources only.
#pragma once

#include "video/samples.h"

namespace px::PX_LEVEL {

// The mean of the pair that differs least among the three through the pixel. A diagonal must beat the
// vertical outright.
template <class At>
PX_INLINE U8x16 edge_directed_average(At at, const uint8_t* upper, const uint8_t* lower) {
  U8x16 least = abs_difference(at(upper), at(lower));
  U8x16 mean = average(at(upper), at(lower));
#pragma GCC unroll 2
  for (int dx = 1; dx >= -1; dx -= 2) {
    const U8x16 above = at(upper + dx), below = at(lower - dx);
    const U8x16 smaller = min(least, abs_difference(above, below));
    mean = blend_bytes(smaller == least, mean, average(above, below));
    least = smaller;
  }
  return mean;
}

// One row of each, unchecked. The outer columns of an interpolated line are those of the near line.
void interpolate_line(const uint8_t* near_line, const uint8_t* partner, bool partner_below, uint8_t* dst,
                      int32_t width);
void median_line(const uint8_t* first, const uint8_t* second, const uint8_t* third, uint8_t* dst,
                 int32_t width);

}  // namespace px::PX_LEVEL

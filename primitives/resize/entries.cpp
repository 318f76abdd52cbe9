// The public resize entry, which only hands over to the adapter for the current level.
#include "resize/driver.h"

using namespace px;

PxStatus px_resize_u8c3(const uint8_t* src, PxSize src_size, int32_t src_step, PxRect roi, uint8_t* dst,
                        int32_t dst_step, PxSize dst_size, double x_factor, double y_factor,
                        PxInterpolation interpolation) {
  return dispatch<PX_LEVEL_SLOTS(px_resize_u8c3)>(src, src_size, src_step, roi, dst, dst_step, dst_size,
                                                  x_factor, y_factor, interpolation);
}

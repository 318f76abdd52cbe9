// The box (mean) filter of a whole region: its front end, its drivers and the tables of their kernels.
//
// There is no border handling. The source is read one pixel (3x3) or two (5x5) beyond each side of the
// region, and must not overlap the destination.
#pragma once

#include <cstdint>

#include "fixed_filters/kinds.h"

namespace px {

using PxMaskCode = int32_t;
inline constexpr PxMaskCode PX_MASK_3X3 = 33, PX_MASK_5X5 = 55;

// A sample has 1 << type bytes.
enum FixDataType : int32_t { FIX_TYPE_U8, FIX_TYPE_S16, FIX_TYPE_F32 };

// For one channel. Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 1), PX_ERR_STEP (a step below 1),
// PX_ERR_MASK_SIZE, PX_ERR_NO_MEMORY or PX_OK. An error leaves the destination as it was.
using FixBoxFilter = PxStatus(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                              PxSize size, PxMaskCode mask);
PX_LEVEL_FAMILY(FixBoxFilter, fix_box_filter_u8);

// A pixel has 1, 3 or 4 elements, the fourth of which is kept. Checks nothing, and returns PX_ERR_NO_MEMORY
// or PX_OK. Integers are rounded to nearest, floats in the caller's mode.
using FixBoxDriver = PxStatus(const void* src, int32_t src_step, void* dst, int32_t dst_step, PxSize size,
                              FixDataType type, int32_t pixel_elements);
PX_LEVEL_FAMILY(FixBoxDriver, fix_box3x3_driver);
PX_LEVEL_FAMILY(FixBoxDriver, fix_box5x5_driver);

struct FixKernelTables {
  FixRowOutput* box5x5_out[12];            // [4 * type + pixel elements - 1]
  FixColumnPass* box5x5_colsum_init[3];    // [type]
  FixColumnPass* box5x5_colsum_update[3];  // [type]
  FixColumnPass* colsum3x3[9];             // [2 * type]; no driver reads the others.
  FixRowOutput* box3x3_out[12];            // [4 * type + pixel elements - 1]
};
PX_EACH_LEVEL(extern const FixKernelTables fix_kernels);
PX_LEVEL_SUFFIXES(fix_kernels, fix_kernels);

using FixStoreFence = void();
PX_LEVEL_FAMILY(FixStoreFence, fix_store_fence);

}  // namespace px

// Gauss and box filters that take a whole region of 16-bit unsigned samples in one call and allocate nothing.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// `src` is the region's first pixel; the caller provides the pixels around it. Steps are in bytes, of either
// sign and any alignment. An empty region is left alone. Source and destination must not overlap.
using FixImageFilter = void(const uint16_t* src, int32_t src_step, uint16_t* dst, int32_t dst_step,
                            int32_t width, int32_t height);

// Rounded half to even.
PX_EACH_LEVEL(template <FixLayout> FixImageFilter fix_gauss3x3_u16);
PX_LEVEL_ALIAS(fix_gauss3x3_u16c1, fix_gauss3x3_u16<kC1>);
PX_LEVEL_ALIAS(fix_gauss3x3_u16c3, fix_gauss3x3_u16<kC3>);
PX_LEVEL_ALIAS(fix_gauss3x3_u16c4, fix_gauss3x3_u16<kC4>);
PX_LEVEL_ALIAS(fix_gauss3x3_u16c3in4, fix_gauss3x3_u16<kC3in4>);

// Rounded to nearest.
PX_EACH_LEVEL(template <FixLayout> FixImageFilter fix_gauss5x5_u16);
PX_LEVEL_ALIAS(fix_gauss5x5_u16c1, fix_gauss5x5_u16<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_u16c3, fix_gauss5x5_u16<kC3>);
PX_LEVEL_ALIAS(fix_gauss5x5_u16c4, fix_gauss5x5_u16<kC4>);
PX_LEVEL_ALIAS(fix_gauss5x5_u16c3in4, fix_gauss5x5_u16<kC3in4>);

// Rounded to nearest. The C3in4 member touches no fourth element of either image.
PX_EACH_LEVEL(template <FixLayout> FixImageFilter fix_box3x3_u16);
PX_LEVEL_ALIAS(fix_box3x3_u16c1, fix_box3x3_u16<kC1>);
PX_LEVEL_ALIAS(fix_box3x3_u16c3, fix_box3x3_u16<kC3>);
PX_LEVEL_FAMILY(FixImageFilter, fix_box3x3_u16c3in4);

// The C3 member rounds to nearest, the other two in the caller's mode.
PX_EACH_LEVEL(template <FixLayout> FixImageFilter fix_box5x5_u16);
PX_LEVEL_ALIAS(fix_box5x5_u16c1, fix_box5x5_u16<kC1>);
PX_LEVEL_ALIAS(fix_box5x5_u16c3, fix_box5x5_u16<kC3>);
PX_LEVEL_ALIAS(fix_box5x5_u16c3in4, fix_box5x5_u16<kC3in4>);

}  // namespace px

// The outputs of the 3x3 Prewitt, Sobel and Scharr derivatives. A mask is a column pass's weights times an
// output's. Horizontal differences are left minus right, except Scharr's.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// ---- Into the type of the source; 8-bit results keep only the positive side ----

// Weights 1 0 -1.
PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hdiff_u8);
// After fix_colsum3 this gives the horizontal Prewitt derivative, after fix_colsum121 the Sobel
// one. Columns of 300 and 100 give 200; swapped they give 0, and differences above 255 give 255.
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_u8c1, fix_edge3x3_hdiff_u8<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_u8c3, fix_edge3x3_hdiff_u8<kC3>);
// Here all four elements are filtered and written, unlike in the form below, which leaves the
// fourth alone.
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_u8c4, fix_edge3x3_hdiff_u8<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_u8c3in4, fix_edge3x3_hdiff_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hdiff_s16);
// Accepts the biased sums of fix_colsum3 and fix_colsum121, since both columns carry the same
// bias. Differences are formed in 32 bits and limited to the 16-bit range.
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_s16c1, fix_edge3x3_hdiff_s16<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_s16c3, fix_edge3x3_hdiff_s16<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_s16c4, fix_edge3x3_hdiff_s16<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_s16c3in4, fix_edge3x3_hdiff_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hdiff_f32);
// Float results keep their sign and are not limited.
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_f32c1, fix_edge3x3_hdiff_f32<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_f32c3, fix_edge3x3_hdiff_f32<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_f32c4, fix_edge3x3_hdiff_f32<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hdiff_f32c3in4, fix_edge3x3_hdiff_f32<kC3in4>);

// Weights 1 1 1.
PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hsum_u8);
// After fix_coldiff this gives the vertical Prewitt derivative, bottom minus top. Three
// differences of 100 add up to 300 and are stored as 255; three of -5 are stored as 0.
PX_LEVEL_ALIAS(fix_edge3x3_hsum_u8c1, fix_edge3x3_hsum_u8<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_u8c3, fix_edge3x3_hsum_u8<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_u8c4, fix_edge3x3_hsum_u8<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_u8c3in4, fix_edge3x3_hsum_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hsum_s16);
// Needs columns without a bias, such as those of fix_coldiff, because nothing is taken off here.
PX_LEVEL_ALIAS(fix_edge3x3_hsum_s16c1, fix_edge3x3_hsum_s16<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_s16c3, fix_edge3x3_hsum_s16<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_s16c4, fix_edge3x3_hsum_s16<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_s16c3in4, fix_edge3x3_hsum_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hsum_f32);
// The order of additions varies with the layout and the place in the row, so the last bit may
// differ between layouts.
PX_LEVEL_ALIAS(fix_edge3x3_hsum_f32c1, fix_edge3x3_hsum_f32<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_f32c3, fix_edge3x3_hsum_f32<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_f32c4, fix_edge3x3_hsum_f32<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum_f32c3in4, fix_edge3x3_hsum_f32<kC3in4>);

// Weights 1 2 1.
PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hsum121_u8);
// After fix_coldiff this gives the vertical Sobel derivative. From unsigned 8-bit samples it lies
// within 4 x 255 = 1020 of zero before it is limited.
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_u8c1, fix_edge3x3_hsum121_u8<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_u8c3, fix_edge3x3_hsum121_u8<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_u8c4, fix_edge3x3_hsum121_u8<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_u8c3in4, fix_edge3x3_hsum121_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hsum121_s16);
// Like the plain sum, this removes no bias. Differences of 16-bit samples reach 65535, so the
// weighted total can reach 262140 and needs the 32-bit sums.
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_s16c1, fix_edge3x3_hsum121_s16<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_s16c3, fix_edge3x3_hsum121_s16<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_s16c4, fix_edge3x3_hsum121_s16<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_s16c3in4, fix_edge3x3_hsum121_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_edge3x3_hsum121_f32);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_f32c1, fix_edge3x3_hsum121_f32<kC1>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_f32c3, fix_edge3x3_hsum121_f32<kC3>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_f32c4, fix_edge3x3_hsum121_f32<kC4>);
PX_LEVEL_ALIAS(fix_edge3x3_hsum121_f32c3in4, fix_edge3x3_hsum121_f32<kC3in4>);

// ---- One channel, from the sums of 8-bit samples. First differences saturate; the others wrap. ----

PX_LEVEL_FAMILY(FixRowOutput, fix_scharr_out_hdiff_s16c1);      // -1 0 1
// Meant for differences of rows. From unsigned 8-bit samples the result is at most 16 x 255 = 4080
// in magnitude, so wrapping does not occur.
PX_LEVEL_FAMILY(FixRowOutput, fix_scharr_out_hsum_s16c1);       // 3 10 3
// Left minus right, the opposite sign to the Scharr form above; swapping the two would negate the
// derivative.
PX_LEVEL_FAMILY(FixRowOutput, fix_sobel3x3_out_hdiff_s16c1);    // 1 0 -1
PX_LEVEL_FAMILY(FixRowOutput, fix_sobel3x3_out_hsum121_s16c1);  // 1 2 1
// After fix_colsum121 this is a second derivative across the row. Unsigned 8-bit column sums reach
// 1020, so results lie between -2040 and 2040.
PX_LEVEL_FAMILY(FixRowOutput, fix_sobel3x3_out_hdiff2_s16c1);   // 1 -2 1

// ---- One channel of floats ----

PX_LEVEL_FAMILY(FixRowOutput, fix_scharr_out_hdiff_f32c1);     // -1 0 1
// The Sobel family needs no float hdiff or hsum121 of its own here: the one-channel fix_edge3x3
// forms have the same weights.
PX_LEVEL_FAMILY(FixRowOutput, fix_scharr_out_hsum_f32c1);      // 3 10 3
PX_LEVEL_FAMILY(FixRowOutput, fix_sobel3x3_out_hdiff2_f32c1);  // 1 -2 1

}  // namespace px

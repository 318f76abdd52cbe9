// The kernels of the Gauss filters.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// ---- 3x3, after fix_colsum121: (1 2 1) x (1 2 1) / 16, integers rounded half to even ----

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_gauss3x3_out_u8);
PX_LEVEL_ALIAS(fix_gauss3x3_out_u8c1, fix_gauss3x3_out_u8<kC1>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_u8c3, fix_gauss3x3_out_u8<kC3>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_u8c4, fix_gauss3x3_out_u8<kC4>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_u8c3in4, fix_gauss3x3_out_u8<kC3in4>);

// The column sums here carry a bias of 0x8000 for each sample. The nine weights add up to 16, so
// the total holds 16 x 0x8000, and the kernel takes 0x8000 off again after its shift by 4. It
// needs a buffer whose column pass added that bias.
PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_gauss3x3_out_s16);
PX_LEVEL_ALIAS(fix_gauss3x3_out_s16c1, fix_gauss3x3_out_s16<kC1>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_s16c3, fix_gauss3x3_out_s16<kC3>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_s16c4, fix_gauss3x3_out_s16<kC4>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_s16c3in4, fix_gauss3x3_out_s16<kC3in4>);

// The members are not interchangeable bit for bit. C1 and C3 choose the grouping of the three
// columns by the place along the row, while both four-element layouts use (left + centre) +
// (centre + right) throughout.
PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_gauss3x3_out_f32);
PX_LEVEL_ALIAS(fix_gauss3x3_out_f32c1, fix_gauss3x3_out_f32<kC1>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_f32c3, fix_gauss3x3_out_f32<kC3>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_f32c4, fix_gauss3x3_out_f32<kC4>);
PX_LEVEL_ALIAS(fix_gauss3x3_out_f32c3in4, fix_gauss3x3_out_f32<kC3in4>);

// ---- 5x5: the rows (2 7 12 7 2), (7 31 52 31 7) and (12 52 127 52 12), over 571 ----

// The C4 members also serve C3in4.
PX_EACH_LEVEL(template <class T, FixLayout> FixProfilePass fix_gauss5x5_rows);

// A reference to the kernel with its sample type already bound, so it names the same function. The
// kernels are instantiated for kC1, kC3 and kC4 only, so use kC4 for pixels of kC3in4.
PX_EACH_LEVEL(template <FixLayout Layout>
              inline constexpr auto& fix_gauss5x5_rows_u8 = fix_gauss5x5_rows<uint8_t, Layout>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_u8c1, fix_gauss5x5_rows_u8<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_u8c3, fix_gauss5x5_rows_u8<kC3>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_u8c4, fix_gauss5x5_rows_u8<kC4>);

PX_EACH_LEVEL(template <FixLayout Layout>
              inline constexpr auto& fix_gauss5x5_rows_s16 = fix_gauss5x5_rows<int16_t, Layout>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_s16c1, fix_gauss5x5_rows_s16<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_s16c3, fix_gauss5x5_rows_s16<kC3>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_s16c4, fix_gauss5x5_rows_s16<kC4>);

PX_EACH_LEVEL(template <FixLayout Layout>
              inline constexpr auto& fix_gauss5x5_rows_f32 = fix_gauss5x5_rows<float, Layout>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_f32c1, fix_gauss5x5_rows_f32<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_f32c3, fix_gauss5x5_rows_f32<kC3>);
PX_LEVEL_ALIAS(fix_gauss5x5_rows_f32c4, fix_gauss5x5_rows_f32<kC4>);

// These take the outer, inner, centre, inner and outer profiles. The C1 members also serve C3 and C4.
PX_EACH_LEVEL(template <FixLayout> FixRowCombine fix_gauss5x5_sum_u8);
// A combine adds the same element of five buffers and never looks sideways, so channels cannot mix
// and one member can serve several layouts. C3in4 is separate because the fourth element of its
// destination pixels has to keep its value.
PX_LEVEL_ALIAS(fix_gauss5x5_sum_u8c1, fix_gauss5x5_sum_u8<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_sum_u8c3in4, fix_gauss5x5_sum_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowCombine fix_gauss5x5_sum_s16);
PX_LEVEL_ALIAS(fix_gauss5x5_sum_s16c1, fix_gauss5x5_sum_s16<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_sum_s16c3in4, fix_gauss5x5_sum_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowCombine fix_gauss5x5_sum_f32);
PX_LEVEL_ALIAS(fix_gauss5x5_sum_f32c1, fix_gauss5x5_sum_f32<kC1>);
PX_LEVEL_ALIAS(fix_gauss5x5_sum_f32c3in4, fix_gauss5x5_sum_f32<kC3in4>);

}  // namespace px

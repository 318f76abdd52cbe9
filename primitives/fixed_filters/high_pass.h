// The outputs of the high-pass and sharpen filters: a multiple of the centre less the sum of the
// neighbourhood. Integer results are limited to the range of the destination.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// ---- High-pass 3x3, after fix_colsum3: 8 x the centre less its neighbours ----

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_hipass3x3_out_u8);
PX_LEVEL_ALIAS(fix_hipass3x3_out_u8c1, fix_hipass3x3_out_u8<kC1>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_u8c3, fix_hipass3x3_out_u8<kC3>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_u8c4, fix_hipass3x3_out_u8<kC4>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_u8c3in4, fix_hipass3x3_out_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_hipass3x3_out_s16);
PX_LEVEL_ALIAS(fix_hipass3x3_out_s16c1, fix_hipass3x3_out_s16<kC1>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_s16c3, fix_hipass3x3_out_s16<kC3>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_s16c4, fix_hipass3x3_out_s16<kC4>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_s16c3in4, fix_hipass3x3_out_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_hipass3x3_out_f32);
PX_LEVEL_ALIAS(fix_hipass3x3_out_f32c1, fix_hipass3x3_out_f32<kC1>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_f32c3, fix_hipass3x3_out_f32<kC3>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_f32c4, fix_hipass3x3_out_f32<kC4>);
PX_LEVEL_ALIAS(fix_hipass3x3_out_f32c3in4, fix_hipass3x3_out_f32<kC3in4>);

// One channel, with the negative responses kept.
PX_EACH_LEVEL(template <class T> FixCentreRowOutput fix_hipass3x3_to_s16);
PX_LEVEL_ALIAS(fix_hipass3x3_u8_to_s16, fix_hipass3x3_to_s16<uint8_t>);
PX_LEVEL_ALIAS(fix_hipass3x3_s8_to_s16, fix_hipass3x3_to_s16<int8_t>);

// ---- High-pass 5x5, after the 5x5 column sums: 24 x the centre less its neighbours ----

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_hipass5x5_out_u8);
PX_LEVEL_ALIAS(fix_hipass5x5_out_u8c1, fix_hipass5x5_out_u8<kC1>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_u8c3, fix_hipass5x5_out_u8<kC3>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_u8c4, fix_hipass5x5_out_u8<kC4>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_u8c3in4, fix_hipass5x5_out_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_hipass5x5_out_s16);
PX_LEVEL_ALIAS(fix_hipass5x5_out_s16c1, fix_hipass5x5_out_s16<kC1>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_s16c3, fix_hipass5x5_out_s16<kC3>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_s16c4, fix_hipass5x5_out_s16<kC4>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_s16c3in4, fix_hipass5x5_out_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_hipass5x5_out_f32);
PX_LEVEL_ALIAS(fix_hipass5x5_out_f32c1, fix_hipass5x5_out_f32<kC1>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_f32c3, fix_hipass5x5_out_f32<kC3>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_f32c4, fix_hipass5x5_out_f32<kC4>);
PX_LEVEL_ALIAS(fix_hipass5x5_out_f32c3in4, fix_hipass5x5_out_f32<kC3in4>);

// ---- Sharpen, after fix_colsum3: twice the centre less its neighbours' mean, rounded half to even ----

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_sharpen3x3_out_u8);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_u8c1, fix_sharpen3x3_out_u8<kC1>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_u8c3, fix_sharpen3x3_out_u8<kC3>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_u8c4, fix_sharpen3x3_out_u8<kC4>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_u8c3in4, fix_sharpen3x3_out_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_sharpen3x3_out_s16);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_s16c1, fix_sharpen3x3_out_s16<kC1>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_s16c3, fix_sharpen3x3_out_s16<kC3>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_s16c4, fix_sharpen3x3_out_s16<kC4>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_s16c3in4, fix_sharpen3x3_out_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixCentreRowOutput fix_sharpen3x3_out_f32);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_f32c1, fix_sharpen3x3_out_f32<kC1>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_f32c3, fix_sharpen3x3_out_f32<kC3>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_f32c4, fix_sharpen3x3_out_f32<kC4>);
PX_LEVEL_ALIAS(fix_sharpen3x3_out_f32c3in4, fix_sharpen3x3_out_f32<kC3in4>);

}  // namespace px

// The high-pass and sharpen outputs. The column sums hold the centre too, so its weight is one more than the
// mask's.
#include "fixed_filters/high_pass.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// Weight x centre less the column sums, which for 8-bit samples stops at 0.
template <uint16_t Weight>
constexpr auto excess_u8 =
    [](U16x8 centre, auto... columns) { return sub_saturated(centre * Weight, (... + columns)); };

template <uint32_t Weight, uint32_t ColumnsBias>
constexpr auto excess_s16 =
    [](U32x4 centre, auto... columns) { return centre * Weight + ColumnsBias - (... + columns); };

// The order of these operations is part of the result.
template <FixLayout Layout>
PX_INLINE F32x4 subtract_columns(Place place, F32x4 from, F32x4 left, F32x4 centre, F32x4 right) {
  if (Layout == kC1 || !place.in_whole_vector || (Layout == kC3 && place.second))
    return ((from - left) - centre) - right;
  if (!place.in_whole_block || (Layout == kC4 && place.second)) return from - ((left + centre) + right);
  if (Layout == kC3 || place.second) return (from - (left + centre)) - right;
  return Layout == kC4 ? from - (left + (centre + right)) : (from - left) - (centre + right);
}

}  // namespace

template <FixLayout Layout>
void fix_hipass3x3_out_u8(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<uint8_t, Layout>(centres, buffer, dst, count, kThreeTaps, excess_u8<9>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass3x3_out_u8);

template <FixLayout Layout>
void fix_hipass3x3_out_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<int16_t, Layout>(centres, buffer, dst, count, kThreeTaps, excess_s16<9, 9 * kSampleBias>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass3x3_out_s16);

template <FixLayout Layout>
void fix_hipass3x3_out_f32(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<float, Layout>(centres, buffer, dst, count, kThreeTaps,
                                   [](Place place, F32x4 centre, auto... columns) {
                                     return subtract_columns<Layout>(place, centre * 9, columns...);
                                   });
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass3x3_out_f32);

template <class T>
void fix_hipass3x3_to_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<T, kC1, int16_t>(
      centres, buffer, dst, count, kThreeTaps,
      [](U16x8 centre, auto... columns) { return signed_difference(centre * 9, (... + columns)); });
}
PX_INSTANTIATE(fix_hipass3x3_to_s16<uint8_t>);
PX_INSTANTIATE(fix_hipass3x3_to_s16<int8_t>);

template <FixLayout Layout>
void fix_hipass5x5_out_u8(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<uint8_t, Layout>(centres, buffer, dst, count, kFiveTaps, excess_u8<25>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass5x5_out_u8);

template <FixLayout Layout>
void fix_hipass5x5_out_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<int16_t, Layout>(centres, buffer, dst, count, kFiveTaps, excess_s16<25, 0>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass5x5_out_s16);

template <FixLayout Layout>
void fix_hipass5x5_out_f32(const void* centres, const void* buffer, void* dst, int32_t count) {
  SumOfFive<Layout> sum;
  centre_row_output<float, Layout>(
      centres, buffer, dst, count, kFiveTaps,
      [&](Place place, F32x4 centre, auto... columns) { return centre * 25 - sum(place, columns...); });
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass5x5_out_f32);

template <FixLayout Layout>
void fix_sharpen3x3_out_u8(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<uint8_t, Layout>(centres, buffer, dst, count, kThreeTaps, [](auto... taps) {
    return shift_half_to_even<3>(excess_u8<17>(taps...));
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_sharpen3x3_out_u8);

template <FixLayout Layout>
void fix_sharpen3x3_out_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<int16_t, Layout>(centres, buffer, dst, count, kThreeTaps, [](auto... taps) {
    return shift_half_to_even<3>(excess_s16<17, 9 * kSampleBias>(taps...));
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_sharpen3x3_out_s16);

template <FixLayout Layout>
void fix_sharpen3x3_out_f32(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<float, Layout>(centres, buffer, dst, count, kThreeTaps,
                                   [](Place place, F32x4 centre, auto... columns) {
                                     return subtract_columns<Layout>(place, centre * 17, columns...) * 0.125f;
                                   });
}
FIX_INSTANTIATE_LAYOUTS(fix_sharpen3x3_out_f32);

}  // namespace px::PX_LEVEL

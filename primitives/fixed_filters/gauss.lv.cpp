// The Gauss 3x3 outputs, and the profile passes and combines of Gauss 5x5.
#include "fixed_filters/gauss.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// 1 / 571
constexpr float kFloatScale = 0x1.cb18a8p-10f;
constexpr double kDoubleScale = 0x1.cb18a8930de60p-10;

// The sums of 16-bit samples have more bits than a float.
PX_INLINE U32x4 scale_as_double(U32x4 sums) {
  // Converts the two low lanes, as signed numbers because negative sums are stored wrapped in
  // unsigned lanes.
  const auto scale_low = [](U32x4 v) { return round_to_int(low_to_double(as<I32x4>(v)) * kDoubleScale); };
  // Shifting down by 8 bytes brings lanes 2 and 3 into reach of the same conversion. Zipping the
  // 64-bit halves then restores the order 0, 1, 2, 3.
  return as<U32x4>(zip_low(as<U64x2>(scale_low(sums)), as<U64x2>(scale_low(shift_down<8>(sums)))));
}

}  // namespace

template <FixLayout Layout>
void fix_gauss3x3_out_u8(const void* buffer, void* dst, int32_t count) {
  // The total is at most 16 x 255 = 4080, so 16-bit lanes suffice and the result cannot exceed
  // 255. Ties go to even: 24 gives (24 + 7 + 1) >> 4 = 2, and 40 gives (40 + 7 + 0) >> 4 = 2.
  row_output<uint8_t, Layout>(buffer, dst, count, kThreeTaps, gauss3x3_of_columns);
}
FIX_INSTANTIATE_LAYOUTS(fix_gauss3x3_out_u8);

template <FixLayout Layout>
void fix_gauss3x3_out_s16(const void* buffer, void* dst, int32_t count) {
  // The bias must come off after the shift. Nine samples of -5 give 16 x 32763 = 524208, then
  // 32763, then -5. As 0x8000 is even, it does not change which way a tie goes.
  row_output<int16_t, Layout>(buffer, dst, count, kThreeTaps,
                              [](auto... columns) { return gauss3x3_of_columns(columns...) - kSampleBias; });
}
FIX_INSTANTIATE_LAYOUTS(fix_gauss3x3_out_s16);

template <FixLayout Layout>
void fix_gauss3x3_out_f32(const void* buffer, void* dst, int32_t count) {
  row_output<float, Layout>(buffer, dst, count, kThreeTaps, [](Place place, auto... columns) {
    // The factor is a power of two, so normally only the additions round, and their grouping
    // decides the last bit.
    return sum_121_of_three<Layout>(place, columns...) * 0.0625f;
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_gauss3x3_out_f32);

template <class T, FixLayout Layout>
void fix_gauss5x5_rows(const void* src, void* outer, void* inner, void* centre, int32_t count) {
  // The step between taps is in bytes, for example 6 for three-channel 16-bit samples. The order
  // of the destinations must match that of the profiles from gauss_profiles.
  profile_pass<T, padding::kGaussProfiles>(src, kElementDistance<Layout> * sizeof(T), {outer, inner, centre},
                                           count, gauss_profiles);
}
PX_INSTANTIATE(fix_gauss5x5_rows<uint8_t, kC1>);
PX_INSTANTIATE(fix_gauss5x5_rows<uint8_t, kC3>);
PX_INSTANTIATE(fix_gauss5x5_rows<uint8_t, kC4>);
PX_INSTANTIATE(fix_gauss5x5_rows<int16_t, kC1>);
PX_INSTANTIATE(fix_gauss5x5_rows<int16_t, kC3>);
PX_INSTANTIATE(fix_gauss5x5_rows<int16_t, kC4>);
PX_INSTANTIATE(fix_gauss5x5_rows<float, kC1>);
PX_INSTANTIATE(fix_gauss5x5_rows<float, kC3>);
PX_INSTANTIATE(fix_gauss5x5_rows<float, kC4>);

template <FixLayout Layout>
void fix_gauss5x5_sum_u8(const void* r0, const void* r1, const void* r2, const void* r3, const void* r4,
                         void* dst, int32_t count) {
  // Each profile fits 16 bits, but their sum does not.
  const auto mean = [](auto... rows) {
    // Widening has to come before adding: a centre profile reaches 255 x 255 = 65025, and the five
    // together 571 x 255 = 145605. That is still exact in a float.
    const U32x4 low = scale_as_float((... + widen_low(rows)), kFloatScale);
    const U32x4 high = scale_as_float((... + widen_high(rows)), kFloatScale);
    return as<U16x8>(pack_i16(as<I32x4>(low), as<I32x4>(high)));
  };
  row_combine<uint8_t, Layout>(dst, count, mean, r0, r1, r2, r3, r4);
}
PX_INSTANTIATE(fix_gauss5x5_sum_u8<kC1>);
PX_INSTANTIATE(fix_gauss5x5_sum_u8<kC3in4>);

template <FixLayout Layout>
void fix_gauss5x5_sum_s16(const void* r0, const void* r1, const void* r2, const void* r3, const void* r4,
                          void* dst, int32_t count) {
  // The total can reach 571 x 32768 = 18710528 in magnitude, beyond the 2^24 up to which a float
  // holds every integer.
  const auto mean = [](auto... rows) { return scale_as_double((... + rows)); };
  row_combine<int16_t, Layout>(dst, count, mean, r0, r1, r2, r3, r4);
}
PX_INSTANTIATE(fix_gauss5x5_sum_s16<kC1>);
PX_INSTANTIATE(fix_gauss5x5_sum_s16<kC3in4>);

template <FixLayout Layout>
void fix_gauss5x5_sum_f32(const void* r0, const void* r1, const void* r2, const void* r3, const void* r4,
                          void* dst, int32_t count) {
  // Adds strictly from the top row down; another order could change the last bit.
  const auto mean = [](auto... rows) { return sum_in_order(rows...) * kFloatScale; };
  row_combine<float, Layout>(dst, count, mean, r0, r1, r2, r3, r4);
}
PX_INSTANTIATE(fix_gauss5x5_sum_f32<kC1>);
PX_INSTANTIATE(fix_gauss5x5_sum_f32<kC3in4>);

}  // namespace px::PX_LEVEL

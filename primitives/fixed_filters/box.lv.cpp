// The box outputs. Each divides by multiplying with a reciprocal.
#include "fixed_filters/box.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {

// 2^16 / 25 is too coarse a reciprocal for sums of up to 25 x 255.
constexpr int kExtraBits = 2;

// The total stays in 16 bits, since it is at most 2295. Rounding is to nearest: a total of 13
// gives 1 and a total of 14 gives 2.
template <FixLayout Layout>
void fix_box3x3_out_u8(const void* buffer, void* dst, int32_t count) {
  row_output<uint8_t, Layout>(buffer, dst, count, kThreeTaps,
                              [](auto... columns) { return divide_rounded<9>((... + columns)); });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box3x3_out_u8);

template <FixLayout Layout>
void fix_box3x3_out_s16(const void* buffer, void* dst, int32_t count) {
  row_output<int16_t, Layout>(buffer, dst, count, kThreeTaps, [](auto... columns) {
    // Each of the three column sums holds three biases, hence nine. Nine samples of -1 arrive as
    // 294912 - 9 = 294903; the subtraction leaves -9, and the mean is -1. The unsigned lanes may
    // wrap here, because the result is read as two's complement.
    return scale_as_float((... + columns) - 9 * kSampleBias, kNinth);
  });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box3x3_out_s16);

template <FixLayout Layout>
void fix_box3x3_out_f32(const void* buffer, void* dst, int32_t count) {
  row_output<float, Layout>(buffer, dst, count, kThreeTaps,
                            [](Place place, F32x4 left, F32x4 centre, F32x4 right) {
                              // The order of the three additions depends on the layout and on the
                              // vector's place in the row, so both are passed on.
                              return sum_of_three<Layout>(place, left, centre, right) * kNinth;
                            });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box3x3_out_f32);

template <FixLayout Layout>
void fix_box5x5_out_u8(const void* buffer, void* dst, int32_t count) {
  row_output<uint8_t, Layout>(buffer, dst, count, kFiveTaps, [](auto... columns) {
    return divide_rounded<25, kExtraBits>((... + columns));
  });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box5x5_out_u8);

template <FixLayout Layout>
void fix_box5x5_out_s16(const void* buffer, void* dst, int32_t count) {
  // The five-row sums have no bias to remove. A total is at most 25 x 32768 = 819200 in magnitude,
  // which a float holds exactly.
  row_output<int16_t, Layout>(buffer, dst, count, kFiveTaps,
                              [](auto... columns) { return scale_as_float((... + columns), kTwentyFifth); });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box5x5_out_s16);

template <FixLayout Layout>
void fix_box5x5_out_f32(const void* buffer, void* dst, int32_t count) {
  // One object serves the whole row and a new one starts the next. The lambda refers to it instead
  // of holding a copy, so state kept between vectors survives when the lambda itself is copied.
  SumOfFive<Layout> sum;
  row_output<float, Layout>(buffer, dst, count, kFiveTaps, [&](Place place, auto... columns) {
    return sum(place, columns...) * kTwentyFifth;
  });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box5x5_out_f32);

}  // namespace px::PX_LEVEL

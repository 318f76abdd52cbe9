// The outputs of the 3x3 derivatives.
#include "fixed_filters/derivative3x3.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// Taps set the order in which columns reach the formula. Column 1 is left out, as its weight is 0,
// and `difference` takes the second argument from the first.
constexpr Taps<0, 2> kLeftThenRight;
// The reversed order gives right minus left, the sign that the Scharr outputs use.
constexpr Taps<2, 0> kRightThenLeft;

// One channel, with results as wide as the buffer's elements.
template <class Columns, class Formula>
PX_INLINE void output_16_bits(const void* buffer, void* dst, int32_t count, Columns columns,
                              Formula formula) {
  // U16x8 is given explicitly because int16_t results would otherwise imply 32-bit sums, while
  // these buffers hold 16-bit sums of 8-bit samples. With equal widths the results are stored as
  // they are, so any saturation must come from the formula.
  row_output<int16_t, kC1, U16x8>(buffer, dst, count, columns, formula);
}

}  // namespace

template <FixLayout Layout>
void fix_edge3x3_hdiff_u8(const void* buffer, void* dst, int32_t count) {
  // The unsigned subtraction may wrap, but narrowing reads it as signed: 100 - 300 becomes -200
  // and is stored as 0.
  row_output<uint8_t, Layout>(buffer, dst, count, kLeftThenRight, difference);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hdiff_u8);

// The bias of the column sums cancels.
template <FixLayout Layout>
void fix_edge3x3_hdiff_s16(const void* buffer, void* dst, int32_t count) {
  // Biased sums of fix_colsum3 can differ by up to 3 x 65535 = 196605, which is stored as 32767.
  row_output<int16_t, Layout>(buffer, dst, count, kLeftThenRight, difference);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hdiff_s16);

template <FixLayout Layout>
void fix_edge3x3_hdiff_f32(const void* buffer, void* dst, int32_t count) {
  row_output<float, Layout>(buffer, dst, count, kLeftThenRight, difference);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hdiff_f32);

template <FixLayout Layout>
void fix_edge3x3_hsum_u8(const void* buffer, void* dst, int32_t count) {
  // This is a sum and not a mean: nothing is divided, and narrowing alone brings it into the 8-bit
  // range.
  row_output<uint8_t, Layout>(buffer, dst, count, kThreeTaps, sum_in_order);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hsum_u8);

template <FixLayout Layout>
void fix_edge3x3_hsum_s16(const void* buffer, void* dst, int32_t count) {
  // Biased columns would add 9 x 32768 = 294912 to the total, and almost every result would end up
  // at 32767.
  row_output<int16_t, Layout>(buffer, dst, count, kThreeTaps, sum_in_order);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hsum_s16);

template <FixLayout Layout>
void fix_edge3x3_hsum_f32(const void* buffer, void* dst, int32_t count) {
  // The lambda is there to pass the layout to sum_of_three along with the place, both of which
  // choose the order of additions.
  row_output<float, Layout>(buffer, dst, count, kThreeTaps, [](Place place, auto... columns) {
    return sum_of_three<Layout>(place, columns...);
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hsum_f32);

template <FixLayout Layout>
void fix_edge3x3_hsum121_u8(const void* buffer, void* dst, int32_t count) {
  // The centre column counts twice. Differences of 10, 20 and 30 give 10 + 40 + 30 = 80.
  row_output<uint8_t, Layout>(buffer, dst, count, kThreeTaps, sum_121);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hsum121_u8);

template <FixLayout Layout>
void fix_edge3x3_hsum121_s16(const void* buffer, void* dst, int32_t count) {
  // The total is formed in 32 bits and limited once at the end, so a large intermediate value does
  // no harm if the final one fits.
  row_output<int16_t, Layout>(buffer, dst, count, kThreeTaps, sum_121);
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hsum121_s16);

template <FixLayout Layout>
void fix_edge3x3_hsum121_f32(const void* buffer, void* dst, int32_t count) {
  // As for the plain float sum, layout and place decide the order of additions, here with a
  // doubled centre.
  row_output<float, Layout>(buffer, dst, count, kThreeTaps, [](Place place, auto... columns) {
    return sum_121_of_three<Layout>(place, columns...);
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_edge3x3_hsum121_f32);

void fix_scharr_out_hdiff_s16c1(const void* buffer, void* dst, int32_t count) {
  // The signed form saturates where a plain subtraction would wrap: 32767 minus -1 stays 32767 and
  // does not become -32768.
  output_16_bits(buffer, dst, count, kRightThenLeft, signed_difference);
}

void fix_scharr_out_hsum_s16c1(const void* buffer, void* dst, int32_t count) {
  // Multiplies and adds in 16 bits without saturation, so the columns must be small enough.
  // Differences of 8-bit samples are.
  output_16_bits(buffer, dst, count, kThreeTaps, sum_3_10_3);
}

void fix_sobel3x3_out_hdiff_s16c1(const void* buffer, void* dst, int32_t count) {
  output_16_bits(buffer, dst, count, kLeftThenRight, signed_difference);
}

void fix_sobel3x3_out_hsum121_s16c1(const void* buffer, void* dst, int32_t count) {
  // With column second differences of unsigned 8-bit samples, at most 510 in magnitude, the total
  // stays within 2040.
  output_16_bits(buffer, dst, count, kThreeTaps, sum_121);
}

void fix_sobel3x3_out_hdiff2_s16c1(const void* buffer, void* dst, int32_t count) {
  // Equal columns cancel: 500, 500, 500 gives 500 - 1000 + 500 = 0, while a lone centre of 500
  // gives -1000.
  output_16_bits(buffer, dst, count, kThreeTaps, second_difference);
}

void fix_scharr_out_hdiff_f32c1(const void* buffer, void* dst, int32_t count) {
  // The plain difference suffices for floats; the saturating form serves the 16-bit outputs.
  row_output<float, kC1>(buffer, dst, count, kRightThenLeft, difference);
}

void fix_scharr_out_hsum_f32c1(const void* buffer, void* dst, int32_t count) {
  row_output<float, kC1>(buffer, dst, count, kThreeTaps, sum_3_10_3);
}

void fix_sobel3x3_out_hdiff2_f32c1(const void* buffer, void* dst, int32_t count) {
  // Keeps the sign and applies no scale, so a lone centre of 0.5 gives -1.
  row_output<float, kC1>(buffer, dst, count, kThreeTaps, second_difference);
}

}  // namespace px::PX_LEVEL

// The row passes and combines of the 5x5 Sobel derivatives.
#include "fixed_filters/sobel5x5.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// Weights 1 2 -2 -1.
constexpr auto wide_difference = [](auto a, auto b, auto c, auto d) { return ((b - c) + (b - c)) + (a - d); };

// Which of the three terms of the sum 1 4 6 4 1 is added last. For floats that is part of the result.
enum class Last { kEnds, kMids, kCentre };

// All three orders agree for integers. Floats round after each addition: with ends 1, mids
// 16777216 and centre 6, adding the centre last gives 16777222, but adding the ends last gives
// 16777224.
template <class V>
PX_INLINE V sum_14641(Last last, V s0, V s1, V s2, V s3, V s4) {
  const V ends = s0 + s4, mids = (s1 + s3) * 4, centre = s2 * 6;
  if (last == Last::kEnds) return (mids + centre) + ends;
  return last == Last::kMids ? (centre + ends) + mids : (mids + ends) + centre;
}

// Integer addition gives the same bits in any order, even when it wraps, so one fixed order serves
// every integer pass and combine.
constexpr auto integer_sum_14641 = [](auto... taps) { return sum_14641(Last::kEnds, taps...); };

PX_INLINE uintptr_t offset_in_vector(const void* address) {
  return reinterpret_cast<uintptr_t>(address) % sizeof(F32x4);
}

// The order depends on where src lies within 16 bytes, so equal samples at different addresses can
// differ in their last bits. Offsets 0 and 12 add the mids last in whole vectors, offset 8 adds
// the centre last in part of each whole block, and everything else, including offset 4, adds the
// ends last.
PX_INLINE Last last_term_of_row_pass(uintptr_t src_offset, Place place) {
  if ((src_offset == 0 || src_offset == 12) && place.in_whole_vector) return Last::kMids;
  return src_offset == 8 && place.in_whole_block && place.second ? Last::kCentre : Last::kEnds;
}

}  // namespace

// Tap 2 has weight zero and is not read. Samples 10 20 30 40 50 give 2 * (20 - 40) + (10 - 50) =
// -80.
template <class T>
void fix_sobel5x5_rows_diff(const void* src, void* buffer, int32_t count) {
  // For integers the buffer needs room up to the next multiple of 16 bytes, as kSobelRows zeroes
  // that tail. Float passes stop at count.
  row_pass<T, padding::kSobelRows>(src, buffer, count, Taps<0, 1, 3, 4>{}, wide_difference);
}
PX_INSTANTIATE(fix_sobel5x5_rows_diff<uint8_t>);
PX_INSTANTIATE(fix_sobel5x5_rows_diff<int8_t>);
PX_INSTANTIATE(fix_sobel5x5_rows_diff<float>);

// There is no float instance: the order of a float sum depends on the source address, which
// fix_sobel5x5_rows_smooth_f32 handles.
template <class T>
void fix_sobel5x5_rows_smooth(const void* src, void* buffer, int32_t count) {
  row_pass<T, padding::kSobelRows>(src, buffer, count, kFiveTaps, integer_sum_14641);
}
PX_INSTANTIATE(fix_sobel5x5_rows_smooth<uint8_t>);
PX_INSTANTIATE(fix_sobel5x5_rows_smooth<int8_t>);

void fix_sobel5x5_rows_smooth_f32(const void* src, void* buffer, int32_t count) {
  // The offset is taken once, from the first tap of the first element, and holds for the whole
  // row. Place tells the formula where the current elements fall in the loop.
  const auto sum = [offset = offset_in_vector(src)](Place place, auto... taps) {
    return sum_14641(last_term_of_row_pass(offset, place), taps...);
  };
  row_pass<float, padding::kSobelRows>(src, buffer, count, kFiveTaps, sum);
}

// Samples 1 4 9 16 25 give 1 - 2 * 9 + 25 = 8; taps 1 and 3 are not read.
template <class T>
void fix_sobel5x5_rows_diff2(const void* src, void* buffer, int32_t count) {
  row_pass<T, padding::kSobelRows>(src, buffer, count, Taps<0, 2, 4>{}, second_difference);
}
PX_INSTANTIATE(fix_sobel5x5_rows_diff2<uint8_t>);
PX_INSTANTIATE(fix_sobel5x5_rows_diff2<int8_t>);
PX_INSTANTIATE(fix_sobel5x5_rows_diff2<float>);

// The rows go in from the bottom up because wide_difference weighs its first arguments positively.
// Row sums 1 2 3 4 5 give 2 * (4 - 2) + (5 - 1) = 8. The middle row has weight zero and is left
// unnamed.
void fix_sobel5x5_sum_diff_s16c1(const void* r0, const void* r1, const void*, const void* r3, const void* r4,
                                 void* dst, int32_t count) {
  row_combine<int16_t, kC1, U16x8>(dst, count, wide_difference, r4, r3, r1, r0);
}

void fix_sobel5x5_sum_diff_f32c1(const void* r0, const void* r1, const void*, const void* r3, const void* r4,
                                 void* dst, int32_t count) {
  row_combine<float, kC1>(dst, count, wide_difference, r4, r3, r1, r0);
}

// The weights of both passes multiply to a total of 256, so a flat area of 255 comes to 65280 and
// is stored as -256. Signed 8-bit samples stay within -32768..32512.
void fix_sobel5x5_sum_smooth_s16c1(const void* r0, const void* r1, const void* r2, const void* r3,
                                   const void* r4, void* dst, int32_t count) {
  row_combine<int16_t, kC1, U16x8>(dst, count, integer_sum_14641, r0, r1, r2, r3, r4);
}

void fix_sobel5x5_sum_smooth_f32c1(const void* r0, const void* r1, const void* r2, const void* r3,
                                   const void* r4, void* dst, int32_t count) {
  // Here the destination's alignment decides, not the source's. If dst is off a 16-byte boundary,
  // the mids are added last throughout the row.
  const auto sum = [aligned = offset_in_vector(dst) == 0](Place place, auto... rows) {
    return sum_14641(aligned && place.in_whole_vector ? Last::kEnds : Last::kMids, rows...);
  };
  row_combine<float, kC1>(dst, count, sum, r0, r1, r2, r3, r4);
}

void fix_sobel5x5_sum_diff2_s16c1(const void* r0, const void*, const void* r2, const void*, const void* r4,
                                  void* dst, int32_t count) {
  row_combine<int16_t, kC1, U16x8>(dst, count, second_difference, r0, r2, r4);
}

void fix_sobel5x5_sum_diff2_f32c1(const void* r0, const void*, const void* r2, const void*, const void* r4,
                                  void* dst, int32_t count) {
  row_combine<float, kC1>(dst, count, second_difference, r0, r2, r4);
}

}  // namespace px::PX_LEVEL

// The 256-bit float kernels of the box filters, built for level 5 alone. Their additions have one order
// throughout a row, so their results can differ from the other levels' in the last bit.
#include "fixed_filters/box.h"
#include "fixed_filters/column_passes.h"
#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::lv5 {
namespace {

using F32x8 = Wide<float>;

// Float addition is not associative, so this grouping is part of the result. With 16777216, 0, 1,
// 1, 0 and rounding to nearest, adding from left to right gives 16777216, but the pairs give
// 16777218.
constexpr auto sum_in_pairs = [](F32x8 a, F32x8 b, F32x8 c, F32x8 d, F32x8 e) {
  return ((a + b) + (c + d)) + e;
};

// The explicit F32x8 selects the wide vectors. The formula takes no Place, so vectors at the end
// of a row add in the same order as the others.
template <FixLayout Layout>
void mean3x3(const void* buffer, void* dst, int32_t count) {
  row_output<float, Layout, F32x8>(buffer, dst, count, kThreeTaps,
                                   [](auto... columns) { return sum_in_order(columns...) * kNinth; });
}

template <FixLayout Layout>
void mean5x5(const void* buffer, void* dst, int32_t count) {
  row_output<float, Layout, F32x8>(buffer, dst, count, kFiveTaps,
                                   [](auto... columns) { return sum_in_pairs(columns...) * kTwentyFifth; });
}

}  // namespace

// It must match the signature of the generic fix_colsum3_f32, since the two are alternatives for
// one table slot.
void fix_colsum3_f32_lv5(const void* src, void* buffer, int32_t count, int32_t src_step) {
  column_pass<float, padding::kAvxColumns, F32x8>(src, buffer, count, src_step, kThreeTaps, sum_in_order);
}

// Computes complete sums for the first row of a region. The update below builds on what this
// leaves in the buffer.
void fix_box5x5_colsum_init_f32_lv5(const void* src, void* buffer, int32_t count, int32_t src_step) {
  column_pass<float, padding::kAvxColumns, F32x8>(src, buffer, count, src_step, kFiveTaps, sum_in_pairs);
}

// Expects the previous row's sums in `buffer`, and `src` at the row that leaves the mask. Both
// passes over the running sums use the same padding rule.
void fix_box5x5_colsum_update_f32_lv5(const void* src, void* buffer, int32_t count, int32_t src_step) {
  slide_column_sums<float, padding::kAvxColumns, F32x8>(src, buffer, count, src_step);
}

// The templates above are local to this file; these plain functions give them names that the
// tables can refer to.
void fix_box3x3_out_f32c1_lv5(const void* buffer, void* dst, int32_t count) {
  mean3x3<kC1>(buffer, dst, count);
}

void fix_box3x3_out_f32c3_lv5(const void* buffer, void* dst, int32_t count) {
  mean3x3<kC3>(buffer, dst, count);
}

// With kC3in4 the stores blend in the old fourth element, so the destination is read as well as
// written.
void fix_box3x3_out_f32c3in4_lv5(const void* buffer, void* dst, int32_t count) {
  mean3x3<kC3in4>(buffer, dst, count);
}

void fix_box5x5_out_f32c1_lv5(const void* buffer, void* dst, int32_t count) {
  mean5x5<kC1>(buffer, dst, count);
}

void fix_box5x5_out_f32c3_lv5(const void* buffer, void* dst, int32_t count) {
  mean5x5<kC3>(buffer, dst, count);
}

// Also reads the destination, to keep each pixel's fourth element.
void fix_box5x5_out_f32c3in4_lv5(const void* buffer, void* dst, int32_t count) {
  mean5x5<kC3in4>(buffer, dst, count);
}

}  // namespace px::lv5

// The edge test of a 16 x 16 block, and the sums of differences between two blocks.
#include "video/block_metrics.h"

#include "core/simd.h"

namespace px::PX_LEVEL {
namespace {

// Compares 8-bit blocks four or eight rows at a time and reports a yes-or-no edge result or one
// 16-bit total per sub-block or quadrant. The 4 x 4 totals, signed or absolute, all come from
// sum_sub_blocks, and the dc functions are the residual functions with a null residual. The
// quadrant sums use a separate whole-vector path. Nothing is kept between calls.
constexpr int kBlockSide = 16, kQuadrantSide = 8, kSubBlockSide = 4;

// Sums a - b, or its magnitude, over each 4 x 4 sub-block of a square; keeps the terms if `terms` is given.
template <int Side, bool Absolute>
void sum_sub_blocks(Rows<const uint8_t> a, Rows<const uint8_t> b, int16_t* sums, int16_t* terms = nullptr) {
  constexpr int kSubBlockSamples = kSubBlockSide * kSubBlockSide;
  const auto widened = [](const uint8_t* row) { return as<I16x8>(widen_low(load_low<U8x16, 8>(row))); };
  for (int top = 0; top < Side; top += kSubBlockSide) {
    // A vector holds one row of two sub-blocks.
    for (int left = 0; left < Side; left += 2 * kSubBlockSide) {
      I16x8 columns{};
      for (int y = 0; y < kSubBlockSide; ++y) {
        const I16x8 difference = widened(a[top + y] + left) - widened(b[top + y] + left);
        columns += Absolute ? absolute(difference) : difference;
        if (!terms) continue;
        // The shift counts bytes, so 8 moves the right sub-block's four values into the low half.
        // Its 16 terms then follow the left one's.
        store_low<8>(terms + y * kSubBlockSide, difference);
        store_low<8>(terms + y * kSubBlockSide + kSubBlockSamples, shift_down<8>(difference));
      }
      if (terms) terms += 2 * kSubBlockSamples;
      // Folds by two lanes, then by one, leaving the sum of lanes 0 to 3 in lane 0 and of lanes 4
      // to 7 in lane 4. A total is at most 16 * 255 = 4080, so 16 bits suffice.
      columns += shift_down<4>(columns);
      columns += shift_down<2>(columns);
      *sums++ = columns[0];
      *sums++ = columns[kSubBlockSide];
    }
  }
}

}  // namespace

int32_t dn_edge_count_16x16(const uint8_t* block, int32_t step, uint8_t diff_threshold,
                            uint8_t count_threshold) {
  // The last column and row serve only as neighbours.
  constexpr unsigned kCountedColumns = (1 << (kBlockSide - 1)) - 1;
  // The comparison is signed, so from 128 on the threshold lets every pixel count; callers may rely on it.
  const auto threshold = as<I8x16>(splat<U8x16>(diff_threshold));
  const Rows rows{block, step};
  int count = 0;
  for (int y = 0; y < kBlockSide - 1; ++y) {
    const U8x16 row = load<U8x16>(rows[y]);
    const U8x16 difference =
        max(abs_difference(row, shift_down<1>(row)), abs_difference(row, load<U8x16>(rows[y + 1])));
    // Capping at 127 keeps large differences positive in the signed comparison: 200 would
    // otherwise read as -56. A threshold of 127 therefore lets no pixel count.
    const I8x16 edges = as<I8x16>(min(difference, splat<U8x16>(INT8_MAX))) > threshold;
    count += __builtin_popcount(top_bits(edges) & kCountedColumns);
    // Stops at the first row that passes the limit. At most 15 * 15 = 225 pixels count, so a limit
    // of 225 or more gives 0.
    if (count > count_threshold) return 1;
  }
  return 0;
}

PxStatus edge_test_16x16_u8(const uint8_t* block, int32_t step, uint8_t diff_threshold,
                            uint8_t count_threshold, uint8_t* has_edges) {
  if (!block || !has_edges) return PX_ERR_NULL_PTR;
  *has_edges = static_cast<uint8_t>(dn_edge_count_16x16(block, step, diff_threshold, count_threshold));
  return PX_OK;
}

void dn_sad16x16_quads(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step,
                       int16_t* sums) {
  for (int top = 0; top < kBlockSide; top += kQuadrantSide) {
    U64x2 halves{};
    for (int y = top; y < top + kQuadrantSide; ++y) {
      // Each half gathers eight pixels per row, so a quadrant reaches at most 64 * 255 = 16320 and
      // fits in int16_t.
      halves += sum_abs_differences(load<U8x16>(a + y * a_step), load<U8x16>(b + y * b_step));
    }
    *sums++ = static_cast<int16_t>(halves[0]);
    *sums++ = static_cast<int16_t>(halves[1]);
  }
}

void dn_sad4x4_in_16x16(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step,
                        int16_t* sums) {
  sum_sub_blocks<kBlockSide, true>({a, a_step}, {b, b_step}, sums);
}

void dn_residual16x16_dc(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int16_t* dc,
                         int16_t* residual) {
  sum_sub_blocks<kBlockSide, false>({a, a_step}, {b, b_step}, dc, residual);
}

void dn_residual8x8_dc(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int16_t* dc,
                       int16_t* residual) {
  sum_sub_blocks<kQuadrantSide, false>({a, a_step}, {b, b_step}, dc, residual);
}

void dn_dc16x16(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int16_t* dc) {
  dn_residual16x16_dc(a, a_step, b, b_step, dc, nullptr);
}

void dn_dc8x8(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int16_t* dc) {
  dn_residual8x8_dc(a, a_step, b, b_step, dc, nullptr);
}

}  // namespace px::PX_LEVEL

// The edge-preserving denoise: a box filter and a Roberts cross find the edges, and a masked mean does the
// rest.
#include "video/edge_preserving.h"

#include "core/blocks.h"
#include "core/copy_set.h"
#include "core/vec.h"
#include "fixed_filters/box_filter.h"

namespace px::PX_LEVEL {
namespace {

constexpr uint8_t kEdge = 255;
constexpr int kMaskSide = 3;
constexpr int kBlockPixels = sizeof(U8x16);

// The work areas have a row and a column before the rectangle, and two of each after it.
constexpr int kWindowExtra = 3;

// ---- Finding the edges ----

// The window around the rectangle in one direction, cut to the image.
struct Span {
  Span(int32_t start, int32_t extent, int32_t image)
      : first(max(start - 1, 0)),
        length(min(start + extent, image - 2) + 2 - first),
        at_start(first == 0),
        at_end(first + length == image) {}

  // The image's outermost pixels have no neighbourhood to smooth.
  int32_t smoothed() const { return length - at_start - at_end; }

  int32_t first, length;
  bool at_start, at_end;
};

struct Window {
  Span rows, columns;
  int32_t step;  // Of both work areas.
};

// The image's outermost rows and columns take the values next to them.
PxStatus smooth_window(Rows<const uint8_t> src, const Window& window, uint8_t* area) {
  const auto& [rows, columns, step] = window;
  const Rows smoothed{area, step};
  const PxStatus status = fix_box_filter_u8(
      src[rows.first + rows.at_start] + columns.first + columns.at_start, src.step,
      smoothed[rows.at_start] + columns.at_start, step, {columns.smoothed(), rows.smoothed()}, PX_MASK_3X3);
  if (status != PX_OK) return status;

  const auto copy_row = [&](int32_t from, int32_t to) {
    vec_copy_u8(smoothed[from] + window.columns.at_start, smoothed[to] + window.columns.at_start,
                window.columns.smoothed());
  };
  const auto copy_column = [&](int32_t from, int32_t to) {
    mov_copy_u8c1(area + from, window.step, area + to, window.step, {1, window.rows.length});
  };
  if (rows.at_start) copy_row(1, 0);
  if (rows.at_end) copy_row(rows.length - 2, rows.length - 1);
  if (columns.at_start) copy_column(1, 0);
  if (columns.at_end) copy_column(columns.length - 2, columns.length - 1);
  return PX_OK;
}

void mark_edges(const uint8_t* smoothed, const Window& window, int32_t threshold, uint8_t* mask) {
  const auto& [rows, columns, step] = window;
  if (threshold <= 0) {
    set_u8c1(kEdge, mask, step, {columns.length, rows.length});
    return;
  }
  dn_roberts_mask(smoothed, mask, rows.length - 1, columns.length - 1, step, threshold);

  // The image's last row and column have no square to test, and stay out of every mean.
  if (rows.at_end) vec_set_u8(kEdge, Rows{mask, step}[rows.length - 1], columns.length);
  if (columns.at_end) set_u8c1(kEdge, mask + columns.length - 1, step, {1, rows.length});
}

// ---- The mean ----

// A tally holds a sum of pixels in its low 12 bits and their number above, so one addition gathers both.
constexpr int kSumBits = 12;

struct Tallies {
  U16x8 low, high;

  PX_INLINE Tallies operator+(Tallies other) const { return {low + other.low, high + other.high}; }
};

PX_INLINE Tallies tally_non_edges(const uint8_t* pixels, const uint8_t* mask) {
  const U8x16 counted = ~load<U8x16>(mask);
  const U8x16 values = load<U8x16>(pixels) & counted, ones = counted & (1 << (kSumBits - 8));
  return {as<U16x8>(zip_low(values, ones)), as<U16x8>(zip_high(values, ones))};
}

// The low (0) or high (1) byte of each count's reciprocal.
template <int Byte>
PX_INLINE U8x16 reciprocal_bytes(U8x16 counts) {
  constexpr int kEntries = std::size(dn_mean_reciprocals);
  constexpr auto kTable =
      make_vector<U8x16>([](int n) { return n < kEntries ? dn_mean_reciprocals[n] >> (8 * Byte) : 0; });
  if constexpr (kHasByteShuffle) return shuffle_bytes(kTable, as<I8x16>(counts));
  U8x16 bytes{};
#pragma GCC unroll 10
  for (uint8_t n = 0; n < kEntries; ++n) bytes |= as<U8x16>(counts == n) & kTable[n];
  return bytes;
}

PX_INLINE U8x16 means_of(Tallies tallies) {
  const U8x16 counts = pack_u8(as<I16x8>(tallies.low >> kSumBits), as<I16x8>(tallies.high >> kSumBits));
  const U8x16 low_bytes = reciprocal_bytes<0>(counts), high_bytes = reciprocal_bytes<1>(counts);
  const auto mean = [](U16x8 tally, U8x16 reciprocals) {
    return as<I16x8>(mul_high(tally & ((1 << kSumBits) - 1), as<U16x8>(reciprocals)));
  };
  return pack_u8(mean(tallies.low, zip_low(low_bytes, high_bytes)),
                 mean(tallies.high, zip_high(low_bytes, high_bytes)));
}

// A row is taken in strips short enough for their columns' tallies to stay on the stack.
constexpr int32_t kStripPixels = 2048;

// `src` and `mask` start one row above and one column left of `dst`.
void mean_strip(Rows<const uint8_t> src, Rows<const uint8_t> mask, uint8_t* dst, int32_t pixels) {
  constexpr int kTallyBytes = sizeof(uint16_t);
  alignas(U16x8) uint8_t columns[(kStripPixels + kMaskSide - 1) * kTallyBytes];

  const auto sum_down = [](uint8_t* to, auto* above, auto* above_mask, auto* own, auto* own_mask, auto* below,
                           auto* below_mask) {
    const Tallies sum = tally_non_edges(above, above_mask) + tally_non_edges(own, own_mask) +
                        tally_non_edges(below, below_mask);
    store(to, sum.low);
    store(to + sizeof sum.low, sum.high);
  };
  for_each_block<kBlockPixels>(pixels + kMaskSide - 1, sum_down, track<kTallyBytes>(columns),
                               track<1>(src[0]), track<1>(mask[0]), track<1>(src[1]), track<1>(mask[1]),
                               track<1>(src[2]), track<1>(mask[2]));

  const auto sum_across = [](uint8_t* to, auto* own, auto* own_mask, auto*... neighbours) {
    const U8x16 means =
        means_of((... + Tallies{load<U16x8>(neighbours), load<U16x8>(neighbours + sizeof(U16x8))}));
    store(to, blend_bytes(load<I8x16>(own_mask), load<U8x16>(own), means));
  };
  const auto column = [&](int x) { return track<kTallyBytes, const uint8_t>(columns + x * kTallyBytes); };
  for_each_block<kBlockPixels>(pixels, sum_across, track<1>(dst), track<1>(src[1] + 1), track<1>(mask[1] + 1),
                               column(0), column(1), column(2));
}

}  // namespace

void dn_roberts_mask(const uint8_t* smoothed, uint8_t* mask, int32_t rows, int32_t columns, int32_t step,
                     int32_t threshold) {
  const auto largest_flat = splat<U8x16>(clamp(threshold, 1, 256) - 1);
  const auto cross = [=](uint8_t* to, auto* top_left, auto* top_right, auto* bottom_left,
                         auto* bottom_right) {
    const U8x16 falling = abs_difference(load<U8x16>(top_left), load<U8x16>(bottom_right));
    const U8x16 rising = abs_difference(load<U8x16>(top_right), load<U8x16>(bottom_left));
    store(to, max(falling, rising) > largest_flat);
  };
  for (int32_t y = 0; y < rows; ++y) {
    const Rows square = rows_from(Rows{smoothed, step}, 0, y);
    for_each_block<kBlockPixels>(columns, cross, track<1>(Rows{mask, step}[y]), track<1>(square[0]),
                                 track<1>(square[0] + 1), track<1>(square[1]), track<1>(square[1] + 1));
  }
}

void dn_masked_mean3x3(const uint8_t* src, const uint8_t* mask, uint8_t* dst, PxSize size, int32_t src_step,
                       int32_t dst_step, PxBorderMask borders) {
  const Rows from{src, src_step}, edges{mask, ptrdiff_t{size.width} + kWindowExtra};
  const Rows to{dst, dst_step};
  const PxRect whole{0, 0, size.width, size.height}, inner = without_sides(whole, borders);
  copy_sides(from, to, whole, borders);

  for (int32_t y = 0; y < inner.height; ++y) {
    for (int64_t x = 0; x < inner.width; x += kStripPixels) {
      mean_strip(rows_from(from, inner.x + x - 1, inner.y + y - 1), rows_from(edges, x, y),
                 to[inner.y + y] + inner.x + x, min<int64_t>(inner.width - x, kStripPixels));
    }
  }
}

PxStatus denoise_edge_preserving_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                    PxSize size, const PxRect* roi, int32_t threshold, uint8_t* work) {
  if (const PxStatus status = check_region(size, src, dst, roi, work)) return status;
  if (is_empty(size_of(*roi))) return PX_ERR_SIZE;
  if (roi->height < kMaskSide) return PX_ERR_ROI_TOO_SMALL;
  if (!lies_inside(*roi, size)) return PX_ERR_SIZE;

  const uint8_t* const from = Rows{src, src_step}[roi->y] + roi->x;
  uint8_t* const to = Rows{dst, dst_step}[roi->y] + roi->x;
  if (size.width < kMaskSide) return mov_copy_u8c1(from, src_step, to, dst_step, size_of(*roi));

  // So wide a row would not fit the box filter's buffer either.
  if (roi->width > INT32_MAX - kWindowExtra) return PX_ERR_NO_MEMORY;
  const Window window{
      {roi->y, roi->height, size.height}, {roi->x, roi->width, size.width}, roi->width + kWindowExtra};
  uint8_t* const mask = work;
  uint8_t* const smoothed = Rows{work, window.step}[ptrdiff_t{roi->height} + kWindowExtra];

  if (const PxStatus status = smooth_window({src, src_step}, window, smoothed)) return status;
  mark_edges(smoothed, window, threshold, mask);
  dn_masked_mean3x3(from, mask, to, size_of(*roi), src_step, dst_step, border_sides(*roi, size));
  return PX_OK;
}

}  // namespace px::PX_LEVEL

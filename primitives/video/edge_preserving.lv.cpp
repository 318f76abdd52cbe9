// The edge-preserving denoise: a box filter and a Roberts cross find the edges, and a masked mean does the
// rest.
#include "video/edge_preserving.h"

#include "core/copy_set.h"
#include "core/vec.h"
#include "fixed_filters/box_filter.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

constexpr uint8_t kEdge = 255;
constexpr int kMaskSide = 3;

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

// The sum and the number of some pixels that are not edges.
struct Tally {
  SampleSum sum;
  U8x16 count{};
};

PX_INLINE Tally operator+(Tally a, Tally b) {
  a.sum += b.sum;
  a.count += b.count;
  return a;
}

// Of each pixel and its left and right neighbours.
template <class At>
PX_INLINE Tally tally_across(At at, const uint8_t* pixels, const uint8_t* edges) {
  Tally tally;
  for (int dx = -1; dx <= 1; ++dx) {
    const auto counted = as<U8x16>(at(edges + dx) == 0);
    tally.sum += at(pixels + dx) & counted;
    tally.count -= counted;
  }
  return tally;
}

// A row is tallied once for the three rows of means that it is part of. Meanwhile its tallies wait on the
// stack, which limits the width of a strip.
constexpr int32_t kStripPixels = 2048;

struct WaitingTallies {
  Tally above, own;
};

// `src`, `edges` and `dst` start at the same pixel.
void mean_strip(Rows<const uint8_t> src, Rows<const uint8_t> edges, Rows<uint8_t> dst, PxSize size) {
  const WordTable<std::size(dn_mean_reciprocals)> reciprocals(dn_mean_reciprocals);
  const auto mean = [](U16x8 sum, U16x8 reciprocal) { return mul_high(sum, reciprocal); };
  WaitingTallies by_vector[kStripPixels / kVectorSamples];

  for (int32_t y = 0; y < size.height; ++y) {
    map_row(dst[y], size.width, [=, next = &by_vector[0]](auto at) mutable {
      const auto tally_row = [&](int32_t row) { return tally_across(at, src[row], edges[row]); };
      WaitingTallies& waiting = *next++;
      if (y == 0) waiting = {tally_row(-1), tally_row(0)};
      const Tally below = tally_row(y + 1), square = waiting.above + waiting.own + below;
      waiting = {waiting.own, below};

      const U8x16 means = in_words(mean, square.sum, reciprocals[square.count]);
      return blend_bytes(as<I8x16>(at(edges[y])), at(src[y]), means);
    });
  }
}

}  // namespace

void dn_roberts_mask(const uint8_t* smoothed, uint8_t* mask, int32_t rows, int32_t columns, int32_t step,
                     int32_t threshold) {
  const auto largest_flat = splat<U8x16>(clamp(threshold, 1, 256) - 1);
  for (int32_t y = 0; y < rows; ++y) {
    const Rows square = rows_from(Rows{smoothed, step}, 0, y);
    map_row(Rows{mask, step}[y], columns, [=](auto at) {
      const U8x16 falling = abs_difference(at(square[0]), at(square[1] + 1));
      const U8x16 rising = abs_difference(at(square[0] + 1), at(square[1]));
      return as<U8x16>(max(falling, rising) > largest_flat);
    });
  }
}

void dn_masked_mean3x3(const uint8_t* src, const uint8_t* mask, uint8_t* dst, PxSize size, int32_t src_step,
                       int32_t dst_step, PxBorderMask borders) {
  const Rows from{src, src_step}, edges{mask, ptrdiff_t{size.width} + kWindowExtra};
  const Rows to{dst, dst_step};
  const PxRect whole{0, 0, size.width, size.height}, inner = without_sides(whole, borders);
  copy_sides(from, to, whole, borders);

  for (int64_t x = 0; x < inner.width; x += kStripPixels) {
    const PxSize strip{static_cast<int32_t>(min<int64_t>(inner.width - x, kStripPixels)), inner.height};
    mean_strip(rows_from(from, inner.x + x, inner.y), rows_from(edges, 1 + x, 1),
               rows_from(to, inner.x + x, inner.y), strip);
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

// The edge-block denoiser's pixel rules, and the choice among them. Two rows of a block share a vector.
#include "video/edge_blocks.h"
#include "video/rectangle.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

// A rule reads a window as `window(dy, dx)`, the samples at that offset from those being computed.

auto two_rows_at(const uint8_t* pixel) {
  return
      [pixel](int dy, int dx) { return load_two_rows(pixel + dy * kEdgeWindowSide + dx, kEdgeWindowSide); };
}

auto one_pixel_at(const uint8_t* pixel, const DnEdgeBlockState* state) {
  return [rows = Rows{pixel, state->work->window_stride}](int dy, int dx) { return U8x16{rows[dy][dx]}; };
}

struct Sorted3 {
  U8x16 low, middle, high;
};

PX_INLINE Sorted3 sorted(U8x16 a, U8x16 b, U8x16 c) {
  return {min(min(a, b), c), median(a, b, c), max(max(a, b), c)};
}

PX_INLINE U8x16 median_of_nine(Sorted3 a, Sorted3 b, Sorted3 c) {
  return median(max(max(a.low, b.low), c.low), median(a.middle, b.middle, c.middle),
                min(min(a.high, b.high), c.high));
}

template <class Window>
[[gnu::noinline, gnu::flatten]] U8x16 square_median(Window window, int dy, int dx) {
  const auto row = [&](int y) { return sorted(window(y, dx - 1), window(y, dx), window(y, dx + 1)); };
  return median_of_nine(row(dy - 1), row(dy), row(dy + 1));
}

// Leaves out the lower right pixel, so that a shift can divide.
template <class Window>
[[gnu::noinline, gnu::flatten]] U8x16 square_mean(Window window, int dy, int dx) {
  SampleSum sum;
  for_each_in_square([&](int y, int x) {
    if (y < 1 || x < 1) sum += window(dy + y, dx + x);
  });
  return in_words([](U16x8 total) { return total >> 3; }, sum);
}

template <class Window>
[[gnu::flatten]] U8x16 smooth_centre8(Window current) {
  SampleSum around;
  for_each_in_square([&](int dy, int dx) {
    if (dy != 0 || dx != 0) around += current(dy, dx);
  });
  return in_words([](U16x8 ring, U16x8 centre) { return (ring + centre * 8) >> 4; }, around, current(0, 0));
}

template <class Window>
U8x16 median_of_medians(Window current) {
  const auto row = [&](int dy) {
    return sorted(square_median(current, dy, -1), square_median(current, dy, 0),
                  square_median(current, dy, 1));
  };
  return median_of_nine(row(-1), row(0), row(1));
}

template <class Window>
U8x16 median9_spatiotemporal(Window previous, Window current) {
  const auto now = [&](int dy, int dx) { return square_median(current, dy, dx); };
  const auto before = [&](int dy, int dx) { return square_median(previous, dy, dx); };
  return median_of_nine(sorted(now(-1, -1), now(-1, 1), now(0, 0)),
                        sorted(now(1, -1), now(1, 1), before(-1, -1)),
                        sorted(before(-1, 1), before(0, -1), before(0, 0)));
}

template <class Window>
U8x16 median7_spatiotemporal(Window previous, Window current) {
  const auto now = [&](int dy, int dx) { return square_mean(current, dy, dx); };
  const auto before = [&](int dy, int dx) { return square_mean(previous, dy, dx); };
  // Adding black and white to the seven leaves their median as it is.
  return median_of_nine(sorted(now(-1, -1), now(-1, 1), now(0, 0)),
                        sorted(now(1, -1), now(1, 1), before(0, -1)), {U8x16{}, before(0, 0), ~U8x16{}});
}

template <class Window>
U8x16 median_for(const DnEdgeBlockRecord& record, Window previous, Window current) {
  if (!record.edge) return median7_spatiotemporal(previous, current);
  return record.moving ? median_of_medians(current) : median9_spatiotemporal(previous, current);
}

// By how much the pixel and its four neighbours changed; the sum saturates far above both thresholds.
template <class Window>
[[gnu::flatten]] U8x16 temporal_classes(Window previous, Window current, const DnEdgeBlockState& state) {
  U8x16 change{};
  for_each_in_square([&](int dy, int dx) {
    if (dy == 0 || dx == 0) change = add_saturated(change, abs_difference(previous(dy, dx), current(dy, dx)));
  });
  const auto exceeds = [&](int32_t limit) { return as<U8x16>(change > static_cast<uint8_t>(limit)) & 1; };
  return exceeds(state.temporal_median) + exceeds(state.temporal_keep);
}

// Writes the samples whose bits are set in `chosen`.
PX_INLINE void store_chosen(uint8_t* dst, uint64_t samples, unsigned chosen) {
  constexpr unsigned kWholeRow = (1 << kEdgeBlockSide) - 1;
  chosen &= kWholeRow;
  if (chosen == kWholeRow) return store(dst, samples);
  for (; chosen != 0; chosen &= chosen - 1) {
    const int x = __builtin_ctz(chosen);
    dst[x] = static_cast<uint8_t>(samples >> 8 * x);
  }
}

}  // namespace

void dn_edge_block_filter(uint8_t* dst, int32_t dst_step, PxSize corner, DnEdgeBlockState* state,
                          PxSize size) {
  const DnEdgeBlockWork work = *state->work;
  const auto [left, top] = corner;
  const DnEdgeBlockRecord record = record_row(*state, top / kEdgeBlockSide)[left / kEdgeBlockSide];
  const Rows<uint8_t> map = rows_from(edge_map_rows(work), left, top);
  const Rows out{dst, dst_step};

  // The rectangle's last two columns and rows are never filtered.
  const unsigned columns = (1u << clamp(size.width - kEdgeBlockMargin - left, 0, kEdgeBlockSide)) - 1;
  const auto open_columns = [&](int y) { return top + y < size.height - kEdgeBlockMargin ? columns : 0; };

  for (int y = 0; y < kEdgeBlockSide; y += 2) {
    const int first = (kEdgeBlockMargin + y) * kEdgeWindowSide + kEdgeBlockMargin;
    const auto previous = two_rows_at(work.prev_window + first),
               current = two_rows_at(work.cur_window + first);
    const U8x16 classes =
        record.flat ? temporal_classes(previous, current, *state) : splat<U8x16>(kClassSmooth);
    store(work.class_buffer + y * kEdgeBlockSide, classes);

    const I8x16 away_from_edges = load_two_rows(map[y], map.step) == uint8_t{kAwayFromEdge};
    const unsigned chosen = top_bits(away_from_edges & (classes != uint8_t{kClassKeep})) &
                            (open_columns(y) | open_columns(y + 1) << kEdgeBlockSide);
    if (chosen == 0) continue;

    U8x16 filtered = smooth_centre8(current);
    const I8x16 takes_median = classes == uint8_t{kClassMedian};
    if (top_bits(takes_median) & chosen) {
      filtered = blend_bytes(takes_median, median_for(record, previous, current), filtered);
    }
    const auto rows = as<U64x2>(filtered);
    store_chosen(out[kEdgeBlockMargin + y] + kEdgeBlockMargin, rows[0], chosen);
    store_chosen(out[kEdgeBlockMargin + y + 1] + kEdgeBlockMargin, rows[1], chosen >> kEdgeBlockSide);
  }
}

int dn_smooth3x3_centre8(const uint8_t* pixel, const DnEdgeBlockState* state) {
  return smooth_centre8(one_pixel_at(pixel, state))[0];
}

int dn_median_of_medians3x3(const uint8_t* pixel, const DnEdgeBlockState* state) {
  return median_of_medians(one_pixel_at(pixel, state))[0];
}

int dn_median9_spatiotemporal(const DnPixelPair* pixels, const DnEdgeBlockState* state) {
  return median9_spatiotemporal(one_pixel_at(pixels->prev, state), one_pixel_at(pixels->cur, state))[0];
}

int dn_median7_spatiotemporal(const DnPixelPair* pixels, const DnEdgeBlockState* state) {
  return median7_spatiotemporal(one_pixel_at(pixels->prev, state), one_pixel_at(pixels->cur, state))[0];
}

}  // namespace px::PX_LEVEL

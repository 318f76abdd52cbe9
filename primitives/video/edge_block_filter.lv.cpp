// The edge-block denoiser's pixel rules, and the choice among them.
#include "video/edge_blocks.h"
#include "video/rectangle.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

// A rule reads a window as `window(dy, dx)`, the samples at that offset from those being computed.

auto one_row_at(Rows<const uint8_t> plane) {
  return [plane](int dy, int dx) { return load<U8x16>(plane[dy] + dx); };
}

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
U8x16 square_median(Window window, int dy, int dx) {
  const auto row = [&](int y) { return sorted(window(y, dx - 1), window(y, dx), window(y, dx + 1)); };
  return median_of_nine(row(dy - 1), row(dy), row(dy + 1));
}

// Leaves out the lower right pixel, so that a shift can divide.
template <class Window>
U8x16 square_mean(Window window, int dy, int dx) {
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
[[gnu::flatten]] U8x16 median_of_medians(Window current) {
  const auto row = [&](int dy) {
    return sorted(square_median(current, dy, -1), square_median(current, dy, 0),
                  square_median(current, dy, 1));
  };
  return median_of_nine(row(-1), row(0), row(1));
}

template <class Window>
[[gnu::flatten]] U8x16 median9_spatiotemporal(Window previous, Window current) {
  const auto now = [&](int dy, int dx) { return square_median(current, dy, dx); };
  const auto before = [&](int dy, int dx) { return square_median(previous, dy, dx); };
  return median_of_nine(sorted(now(-1, -1), now(-1, 1), now(0, 0)),
                        sorted(now(1, -1), now(1, 1), before(-1, -1)),
                        sorted(before(-1, 1), before(0, -1), before(0, 0)));
}

template <class Window>
[[gnu::flatten]] U8x16 median7_spatiotemporal(Window previous, Window current) {
  const auto now = [&](int dy, int dx) { return square_mean(current, dy, dx); };
  const auto before = [&](int dy, int dx) { return square_mean(previous, dy, dx); };
  // Adding black and white to the seven leaves their median as it is.
  return median_of_nine(sorted(now(-1, -1), now(-1, 1), now(0, 0)),
                        sorted(now(1, -1), now(1, 1), before(0, -1)), {U8x16{}, before(0, 0), ~U8x16{}});
}

// A mask for the two halves of a vector.
PX_INLINE I8x16 halves(bool low, bool high) { return as<I8x16>(-U64x2{low, high}); }

// The blocks that the two halves of a vector lie in.
struct BlockPair {
  const DnEdgeBlockRecord &low, &high;
};

// Puts the median that its block calls for in each lane of `samples` that is `chosen`.
template <class Window>
[[gnu::noinline]] U8x16 with_medians(U8x16 samples, I8x16 chosen, Window previous, Window current,
                                     BlockPair blocks) {
  const I8x16 edge = halves(blocks.low.edge, blocks.high.edge);
  const I8x16 moving = halves(blocks.low.moving, blocks.high.moving);
  const auto apply = [&](I8x16 where, auto rule) {
    if (top_bits(where)) samples = blend_bytes(where, rule(), samples);
  };
  apply(chosen & ~edge, [&] { return median7_spatiotemporal(previous, current); });
  apply(chosen & edge & ~moving, [&] { return median9_spatiotemporal(previous, current); });
  apply(chosen & edge & moving, [&] { return median_of_medians(current); });
  return samples;
}

// By how much the pixel and its four neighbours changed; the sum saturates far above both thresholds.
template <class Window>
[[gnu::flatten]] U8x16 change_around(Window previous, Window current) {
  U8x16 change{};
  for_each_in_square([&](int dy, int dx) {
    if (dy == 0 || dx == 0) change = add_saturated(change, abs_difference(previous(dy, dx), current(dy, dx)));
  });
  return change;
}

struct Outcome {
  U8x16 classes;
  I8x16 filtered;
  U8x16 samples;  // The current frame's where not `filtered`.
};

// Gives each sample its class, and filters it by that.
class RuleChoice {
 public:
  PX_INLINE RuleChoice(BlockPair blocks, const DnEdgeBlockState& state)
      : blocks_(blocks),
        flat_(halves(blocks.low.flat, blocks.high.flat)),
        median_above_(static_cast<uint8_t>(state.temporal_median)),
        keep_above_(static_cast<uint8_t>(state.temporal_keep)) {}

  // Lanes that are not `open` are left alone.
  template <class Window>
  PX_INLINE Outcome apply(Window previous, Window current, I8x16 open) const {
    U8x16 classes = splat<U8x16>(kClassSmooth), samples = smooth_centre8(current);
    // Only in a flat block does the previous frame matter.
    if (top_bits(flat_)) {
      const U8x16 change = change_around(previous, current) & as<U8x16>(flat_);
      const I8x16 above_median = change > median_above_, above_keep = change > keep_above_;
      classes = as<U8x16>(-above_median - above_keep);  // Each limit passed is a step from kClassSmooth.
      open &= ~above_keep;
      if (top_bits(open & above_median))
        samples = with_medians(samples, open & above_median, previous, current, blocks_);
    }
    return {classes, open, blend_bytes(open, samples, current(0, 0))};
  }

 private:
  BlockPair blocks_;
  I8x16 flat_;
  uint8_t median_above_, keep_above_;
};

// The rectangle's last two columns and rows are never filtered. Of `count` lines from `first`, this many are.
int32_t open_lines(int32_t first, int32_t count, int32_t side) {
  return clamp(side - kEdgeBlockMargin - first, 0, count);
}

bool needs_filter(const DnEdgeBlockRecord& block) { return (block.edge | block.strong_neighbours) != 0; }

// Filters two blocks side by side, the first of which starts at (left, top). Their other samples are written
// too, with what they hold.
PX_INLINE void filter_pair(Rows<const uint8_t> previous, Rows<const uint8_t> current, Rows<uint8_t> dst,
                           int32_t left, int32_t top, BlockPair blocks, const DnEdgeBlockState& state) {
  const auto map = rows_from(edge_map_rows(*state.work), left, top);
  const I8x16 wanted = halves(needs_filter(blocks.low), needs_filter(blocks.high));
  const auto open = [&](U8x16 edge_classes) { return wanted & (edge_classes == uint8_t{kAwayFromEdge}); };
  U8x16 least = load<U8x16>(map[0]);
  for (int y = 1; y < kEdgeBlockSide; ++y) least = min(least, load<U8x16>(map[y]));
  if (!top_bits(open(least))) return;

  const RuleChoice rules(blocks, state);
  const int32_t columns = open_lines(left, kVectorSamples, state.width);
  const int32_t rows = open_lines(top, kEdgeBlockSide, state.height);
  for (int32_t y = 0; y < rows; ++y) {
    const auto window = [&](Rows<const uint8_t> plane) {
      return one_row_at(rows_from(plane, left, top + y));
    };
    const U8x16 samples = rules.apply(window(previous), window(current), open(load<U8x16>(map[y]))).samples;
    if (columns == kVectorSamples) {
      store(dst[top + y] + left, samples);
    } else {
      store_partial(dst[top + y] + left, samples, columns);
    }
  }
}

}  // namespace

void filter_edge_blocks(Rows<const uint8_t> previous, Rows<const uint8_t> current, Rows<uint8_t> dst,
                        EdgeBlockGrid grid, const DnEdgeBlockState& state) {
  for (int32_t row = 0; row < grid.rows; ++row) {
    const DnEdgeBlockRecord* records = record_row(state, row);
    for (int32_t column = 0; column < grid.columns; column += 2) {
      // An odd block at the end pairs with the one before, which comes out the same again.
      const int32_t first = min(column, grid.columns - 2);
      filter_pair(previous, current, dst, grid.x + first * kEdgeBlockSide, grid.y + row * kEdgeBlockSide,
                  {records[first], records[first + 1]}, state);
    }
  }
}

// Two rows of the one block share a vector.
void dn_edge_block_filter(uint8_t* dst, int32_t dst_step, PxSize corner, DnEdgeBlockState* state,
                          PxSize size) {
  const DnEdgeBlockWork work = *state->work;
  const auto [left, top] = corner;
  const DnEdgeBlockRecord record = record_row(*state, top / kEdgeBlockSide)[left / kEdgeBlockSide];
  const RuleChoice rules({record, record}, *state);
  const Rows<uint8_t> map = rows_from(edge_map_rows(work), left, top);
  const auto out = rows_from(Rows{dst, dst_step}, kEdgeBlockMargin, kEdgeBlockMargin);
  const int32_t columns = open_lines(left, kEdgeBlockSide, size.width);
  const int32_t rows = open_lines(top, kEdgeBlockSide, size.height);

  for (int y = 0; y < kEdgeBlockSide; y += 2) {
    const int first = (kEdgeBlockMargin + y) * kEdgeWindowSide + kEdgeBlockMargin;
    const Outcome outcome =
        rules.apply(two_rows_at(work.prev_window + first), two_rows_at(work.cur_window + first),
                    load_two_rows(map[y], map.step) == uint8_t{kAwayFromEdge});
    store(work.class_buffer + y * kEdgeBlockSide, outcome.classes);
    for (int i = 0; i < kVectorSamples; ++i) {
      const int row = y + i / kEdgeBlockSide, column = i % kEdgeBlockSide;
      if (outcome.filtered[i] && row < rows && column < columns) out[row][column] = outcome.samples[i];
    }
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

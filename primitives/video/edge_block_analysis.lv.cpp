// The edge-block denoiser's first pass: what each block holds, and where the edges are.
//
// The smoothing of a window reads its own results, so no two of its pixels can share a vector. Eight windows
// are analysed side by side instead, one in each lane.
#include "video/edge_blocks.h"
#include "video/rectangle.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

constexpr int kGroupBlocks = kLanes<I16x8>;
constexpr int kGroupColumns = kGroupBlocks * kEdgeBlockSide;
constexpr int kBothMargins = 2 * kEdgeBlockMargin;
constexpr int kBlockEnd = kEdgeBlockMargin + kEdgeBlockSide;

using Windows = I16x8[kEdgeWindowSide][kEdgeWindowSide];

// Eight runs of eight bytes.
struct ByteSquare {
  U8x16 two_runs[4];
};

// Three perfect shuffles exchange the index of the run with the index within it.
PX_INLINE ByteSquare transposed(ByteSquare square) {
#pragma GCC unroll 3
  for (int round = 0; round < 3; ++round) {
    const auto [a, b, c, d] = square.two_runs;
    square = {{zip_low(a, c), zip_high(a, c), zip_low(b, d), zip_high(b, d)}};
  }
  return square;
}

// Widens columns `First` to 7 of eight blocks into `columns`.
template <int First>
PX_INLINE void gather_columns(const uint8_t* row, I16x8* columns) {
  const ByteSquare square = transposed(load<ByteSquare>(row));
#pragma GCC unroll 4
  for (int x = First; x < kEdgeBlockSide; x += 2) {
    columns[x] = as<I16x8>(widen_low(square.two_runs[x / 2]));
    columns[x + 1] = as<I16x8>(widen_high(square.two_runs[x / 2]));
  }
}

void gather(Rows<const uint8_t> current, Windows& windows) {
  for (int y = 0; y < kEdgeWindowSide; ++y) {
    gather_columns<0>(current[y], windows[y]);
    gather_columns<kEdgeBlockSide - kBothMargins>(current[y] + kBothMargins, windows[y] + kBothMargins);
  }
}

// With the weights 1 2 1 in both directions. In place and column by column: a value takes in the smoothed
// ones to its left and above it.
void smooth(Windows& windows) {
  for (int x = 1; x < kEdgeWindowSide - 1; ++x) {
    const auto sides = [&](int y) { return windows[y][x - 1] + windows[y][x + 1]; };
    const auto across = [&](int y) { return sides(y) + 2 * windows[y][x]; };
    I16x8 above = windows[0][x];
#pragma GCC unroll 10
    for (int y = 1; y < kEdgeWindowSide - 1; ++y) {
      // Dividing by 16 in two steps leaves only an addition and a shift to wait for the value above.
      const I16x8 others = ((sides(y - 1) + across(y + 1)) >> 1) + across(y);
      above = windows[y][x] = (others + above) >> 3;
    }
  }
}

// The sums of the 2 x 2 squares that start in one row: in the column before a block, and in each of its own.
struct SquareSums {
  I16x8 at[kEdgeBlockSide + 1];
};

PX_INLINE SquareSums square_sums(const Windows& windows, int y) {
  const auto column = [&](int x) { return windows[y][x] + windows[y + 1][x]; };
  SquareSums sums;
#pragma GCC unroll 9
  for (int i = 0; i <= kEdgeBlockSide; ++i) {
    sums.at[i] = column(kEdgeBlockMargin + i - 1) + column(kEdgeBlockMargin + i);
  }
  return sums;
}

// The Sobel magnitudes |gx| + |gy| of columns x and x + 1, limited to 255. The four squares that hold a pixel
// differ by (gx + gy) / 2 along one diagonal and by (gx - gy) / 2 along the other.
PX_INLINE U8x16 magnitudes(const SquareSums& upper, const SquareSums& lower, int x) {
  const auto half = [&](int i) {
    return max(absolute(lower.at[i + 1] - upper.at[i]), absolute(upper.at[i + 1] - lower.at[i]));
  };
  const U8x16 halves = pack_u8(half(x), half(x + 1));
  return add_saturated(halves, halves);
}

// A lane for each block.
struct Gradients {
  U8x16 flat_pixels{}, edge_pixels{}, largest{};
};

// Also writes each pixel's EdgeClass for the first `blocks` blocks, as yet without kBesideEdge.
Gradients measure_gradients(const Windows& windows, const DnEdgeBlockState& state, Rows<uint8_t> map,
                            int blocks) {
  const U8x16 most_flat = splat<U8x16>(static_cast<uint8_t>(state.flat_magnitude - 1));
  const U8x16 least_edge = splat<U8x16>(static_cast<uint8_t>(state.edge_magnitude + 1));
  Gradients found;
  SquareSums upper = square_sums(windows, kEdgeBlockMargin - 1);
  for (int y = 0; y < kEdgeBlockSide; ++y) {
    const SquareSums lower = square_sums(windows, kEdgeBlockMargin + y);
    ByteSquare classes;
#pragma GCC unroll 4
    for (int x = 0; x < kEdgeBlockSide; x += 2) {
      const U8x16 magnitude = magnitudes(upper, lower, x);
      const auto on_edge = as<U8x16>(magnitude >= least_edge);
      found.flat_pixels -= as<U8x16>(magnitude <= most_flat);
      found.edge_pixels -= on_edge;
      found.largest = max(found.largest, magnitude);
      classes.two_runs[x / 2] = on_edge & uint8_t{kOnEdge};
    }
    if (blocks == kGroupBlocks) {
      store(map[y], transposed(classes));
    } else {
      store_partial(map[y], transposed(classes), blocks * kEdgeBlockSide);
    }
    upper = lower;
  }
  // The odd columns were tallied in the high halves.
  return {found.flat_pixels + shift_down<kGroupBlocks>(found.flat_pixels),
          found.edge_pixels + shift_down<kGroupBlocks>(found.edge_pixels),
          max(found.largest, shift_down<kGroupBlocks>(found.largest))};
}

// The number of changed pixels in each of the two blocks from column x of the windows.
U64x2 count_changes(Rows<const uint8_t> previous, Rows<const uint8_t> current, int x, U8x16 threshold) {
  U8x16 changed{};
#pragma GCC unroll 8
  for (int y = kEdgeBlockMargin; y < kBlockEnd; ++y) {
    changed -=
        as<U8x16>(abs_difference(load<U8x16>(previous[y] + x), load<U8x16>(current[y] + x)) > threshold);
  }
  return sum_abs_differences(changed, U8x16{});
}

// Reads eight whole windows from the planes, and reports on the first `blocks`.
void analyse_group(Rows<const uint8_t> previous, Rows<const uint8_t> current, int blocks,
                   const DnEdgeBlockState& state, Rows<uint8_t> map, DnEdgeBlockRecord* records) {
  Windows windows;
  gather(current, windows);
  smooth(windows);
  const Gradients found = measure_gradients(windows, state, map, blocks);

  const U8x16 threshold = splat<U8x16>(static_cast<uint8_t>(state.moving_difference));
  int64_t changed[kGroupBlocks];
  for (int i = 0; i < kGroupBlocks; i += 2) {
    store(changed + i, count_changes(previous, current, kEdgeBlockMargin + i * kEdgeBlockSide, threshold));
  }
  for (int i = 0; i < blocks; ++i) {
    const int flat = found.flat_pixels[i], edge = found.edge_pixels[i];
    const int neither = kEdgeBlockSide * kEdgeBlockSide - flat - edge;
    records[i] = {.moving = changed[i] > state.moving_count_limit,
                  .flat = flat > max(state.flat_ratio * neither, state.flat_count_limit),
                  .edge = edge > state.edge_count_limit,
                  .strong = found.largest[i] > state.strong_magnitude,
                  .strong_neighbours = 0};
  }
}

// The last few windows of a row, padded to a whole group.
class PaddedGroup {
 public:
  PaddedGroup(Rows<const uint8_t> plane, int blocks) {
    for (int y = 0; y < kEdgeWindowSide; ++y) {
      std::memcpy(samples_ + y * kStep, plane[y], blocks * kEdgeBlockSide + kBothMargins);
    }
  }

  Rows<const uint8_t> rows() const { return {samples_, kStep}; }

 private:
  static constexpr int kStep = kGroupColumns + kBothMargins;

  uint8_t samples_[kEdgeWindowSide * kStep] = {};
};

// For a row of at least one vector. A sample may be marked twice.
void mark_edge_neighbours(Rows<uint8_t> map, int32_t width) {
  const auto marked = [map](int32_t x) {
    const auto at = [&](int dy, int dx) { return load<U8x16>(map[dy] + x + dx); };
    const U8x16 around = at(0, -1) | at(0, 1) | at(-1, 0) | at(1, 0);
    return max(at(0, 0), min(around & uint8_t{kOnEdge}, splat<U8x16>(kBesideEdge)));
  };
  // Each store comes after the next vector's loads, which would otherwise have to wait for it.
  const int32_t last = width - kVectorSamples;
  U8x16 pending = marked(0);
  for (int32_t x = 0; x < last; x += kVectorSamples) {
    const U8x16 next = marked(min(x + kVectorSamples, last));
    store(map[0] + x, pending);
    pending = next;
  }
  store(map[0] + last, pending);
}

}  // namespace

void analyse_edge_blocks(Rows<const uint8_t> previous, Rows<const uint8_t> current, EdgeBlockGrid grid,
                         const DnEdgeBlockState& state) {
  const Rows<uint8_t> map = rows_from(edge_map_rows(*state.work), grid.x, grid.y);
  const int32_t width = grid.columns * kEdgeBlockSide, height = grid.rows * kEdgeBlockSide;

  // A run with another grid may have left edges just outside this one.
  std::memset(map[-1], kAwayFromEdge, width);
  std::memset(map[height], kAwayFromEdge, width);
  for (int32_t y = 0; y < height; ++y) map[y][-1] = map[y][width] = kAwayFromEdge;

  previous = rows_from(previous, grid.x - kEdgeBlockMargin, grid.y - kEdgeBlockMargin);
  current = rows_from(current, grid.x - kEdgeBlockMargin, grid.y - kEdgeBlockMargin);
  int32_t marked = 0;
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; column += kGroupBlocks) {
      const int32_t x = column * kEdgeBlockSide, y = row * kEdgeBlockSide;
      const int blocks = min(kGroupBlocks, grid.columns - column);
      const auto analyse = [&](Rows<const uint8_t> before, Rows<const uint8_t> now) {
        analyse_group(before, now, blocks, state, rows_from(map, x, y), record_row(state, row) + column);
      };
      const auto before = rows_from(previous, x, y), now = rows_from(current, x, y);
      if (blocks == kGroupBlocks) {
        analyse(before, now);
      } else {
        analyse(PaddedGroup(before, blocks).rows(), PaddedGroup(now, blocks).rows());
      }
    }
    // While they are still in the cache. The last row has to wait for the one below it.
    const int32_t known = row + 1 < grid.rows ? (row + 1) * kEdgeBlockSide - 1 : height;
    for (; marked < known; ++marked) mark_edge_neighbours(rows_from(map, 0, marked), width);
  }
}

}  // namespace px::PX_LEVEL

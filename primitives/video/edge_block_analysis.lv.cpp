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

PX_INLINE I16x8 weigh_121(I16x8 first, I16x8 middle, I16x8 last) { return first + last + middle + middle; }

// In place and column by column: a value takes in the smoothed ones to its left and above it.
void smooth(Windows& windows) {
  for (int x = 1; x < kEdgeWindowSide - 1; ++x) {
    const auto sides = [&](int y) { return windows[y][x - 1] + windows[y][x + 1]; };
    I16x8 above = windows[0][x], sides_above = sides(0), sides_own = sides(1);
#pragma GCC unroll 10
    for (int y = 1; y < kEdgeWindowSide - 1; ++y) {
      const I16x8 sides_below = sides(y + 1);
      const I16x8 middle = weigh_121(above, windows[y][x], windows[y + 1][x]);
      above = windows[y][x] = (weigh_121(sides_above, sides_own, sides_below) + middle + middle) >> 4;
      sides_above = sides_own;
      sides_own = sides_below;
    }
  }
}

struct Gradients {
  I16x8 flat_pixels{}, edge_pixels{}, largest{};
};

// Also writes each pixel's EdgeClass for the first `blocks` blocks, as yet without kBesideEdge.
Gradients measure_gradients(const Windows& windows, const DnEdgeBlockState& state, Rows<uint8_t> map,
                            int blocks) {
  const I16x8 flat_below = splat<I16x8>(static_cast<int16_t>(state.flat_magnitude));
  const I16x8 edge_above = splat<I16x8>(static_cast<int16_t>(state.edge_magnitude));
  Gradients found;
  for (int y = kEdgeBlockMargin; y < kBlockEnd; ++y) {
    const auto column = [&](int x) { return weigh_121(windows[y - 1][x], windows[y][x], windows[y + 1][x]); };
    const auto rise = [&](int x) { return windows[y + 1][x] - windows[y - 1][x]; };
    const auto is_edge = [&](int x) __attribute__((always_inline, flatten)) {
      const I16x8 magnitude =
          absolute(column(x + 1) - column(x - 1)) + absolute(weigh_121(rise(x - 1), rise(x), rise(x + 1)));
      found.flat_pixels -= magnitude < flat_below;
      found.edge_pixels -= magnitude > edge_above;
      found.largest = max(found.largest, magnitude);
      return magnitude > edge_above;
    };
    ByteSquare classes;
#pragma GCC unroll 4
    for (int pair = 0; pair < kEdgeBlockSide / 2; ++pair) {
      const int x = kEdgeBlockMargin + 2 * pair;
      classes.two_runs[pair] = as<U8x16>(pack_i8(is_edge(x), is_edge(x + 1))) & uint8_t{kOnEdge};
    }
    uint8_t* row = map[y - kEdgeBlockMargin];
    if (blocks == kGroupBlocks) {
      store(row, transposed(classes));
    } else {
      store_partial(row, transposed(classes), blocks * kEdgeBlockSide);
    }
  }
  return found;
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

void mark_edge_neighbours(Rows<uint8_t> map, int32_t width) {
  // By way of a buffer, since a load that straddles the store before it would have to wait for it.
  constexpr int32_t kStretch = 1024;
  uint8_t marked[kStretch];
  for (int32_t x = 0; x < width; x += kStretch) {
    const int32_t count = min(kStretch, width - x);
    map_row(marked, count, [own = map[0] + x, step = map.step](auto at) {
      const U8x16 around = at(own - 1) | at(own + 1) | at(own - step) | at(own + step);
      return max(at(own), min(around & uint8_t{kOnEdge}, splat<U8x16>(kBesideEdge)));
    });
    std::memcpy(map[0] + x, marked, count);
  }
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
  }
  for (int32_t y = 0; y < height; ++y) mark_edge_neighbours(rows_from(map, 0, y), width);
}

}  // namespace px::PX_LEVEL

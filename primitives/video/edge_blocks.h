// The edge-block denoiser. It measures every 8 x 8 block, and then smooths those at or beside an edge, where
// compression leaves ringing, while sparing the edges themselves.
#pragma once

#include <cstdint>

#include "core/level.h"
#include "core/region.h"

// What the analysis found in one block. All but the last are 0 or 1.
struct DnEdgeBlockRecord {
  int32_t moving;
  int32_t flat;
  int32_t edge;
  int32_t strong;
  int32_t strong_neighbours;
};

// A run's work memory, which lies in the state's allocation.
struct DnEdgeBlockWork {
  uint8_t* prev_window;  // For dn_edge_block_filter: a block and its margin, in each frame.
  uint8_t* cur_window;
  uint8_t* class_buffer;  // A TemporalClass for each of its pixels.
  DnEdgeBlockRecord* records;
  uint8_t* edge_map;  // An EdgeClass for each pixel of the rectangle, behind a margin.
  int32_t map_stride;
  int32_t window_stride;
};

namespace px {

inline constexpr int kEdgeBlockSide = 8;
inline constexpr int kEdgeBlockMargin = 2;
inline constexpr int kEdgeWindowSide = kEdgeBlockSide + 2 * kEdgeBlockMargin;

}  // namespace px

struct DnEdgeBlockState {
  int32_t width;  // Of the rectangle that the state serves.
  int32_t height;
  int32_t block_width = px::kEdgeBlockSide;
  int32_t block_height = px::kEdgeBlockSide;
  int32_t edge_count_limit = 4;   // An edge block has more edge pixels.
  int32_t edge_magnitude = 12;    // An edge pixel has a larger gradient.
  int32_t strong_magnitude = 16;  // A strong block has a larger gradient somewhere.
  int32_t flat_magnitude = 4;     // A flat pixel has a smaller gradient.
  int32_t reserved = 32;
  int32_t flat_ratio = 1;          // A flat block has more flat pixels than this for each that is neither,
  int32_t flat_count_limit = 32;   // and more than this in all.
  int32_t temporal_keep = 20;      // In a flat block, a pixel whose surroundings changed more is kept.
  int32_t moving_count_limit = 2;  // A moving block has more changed pixels.
  int32_t moving_difference = 16;  // A changed pixel differs by more.
  int32_t temporal_median = 6;     // In a flat block, a pixel whose surroundings changed more takes a median.
  DnEdgeBlockWork* work;
  void* allocation;
};

// The same position in both windows.
struct DnPixelPair {
  const uint8_t* prev;
  const uint8_t* cur;
};

namespace px {

enum EdgeClass : uint8_t { kAwayFromEdge, kBesideEdge, kOnEdge };
enum TemporalClass : uint8_t { kClassSmooth, kClassMedian, kClassKeep };

// The blocks of one run. The first starts at pixel (x, y) of the rectangle, at most a margin from its corner.
struct EdgeBlockGrid {
  int32_t x;
  int32_t y;
  int32_t columns;
  int32_t rows;
};

// The most blocks that a grid can have along a side of the rectangle.
PX_INLINE constexpr int32_t most_edge_blocks(int32_t side) { return side / kEdgeBlockSide + 1; }

PX_INLINE DnEdgeBlockRecord* record_row(const DnEdgeBlockState& state, ptrdiff_t row) {
  return state.work->records + row * most_edge_blocks(state.width);
}

// In the rectangle's coordinates.
PX_INLINE Rows<uint8_t> edge_map_rows(const DnEdgeBlockWork& work) {
  return {work.edge_map + ptrdiff_t{kEdgeBlockMargin} * work.map_stride + kEdgeBlockMargin, work.map_stride};
}

decltype(px_denoise_edge_blocks_init_u8) create_edge_block_state;
decltype(px_denoise_edge_blocks_free_u8) release_edge_block_state;
PX_LEVEL_ALIAS(px_denoise_edge_blocks_init_u8, create_edge_block_state);
PX_LEVEL_ENTRY(denoise_edge_blocks_run_u8);
PX_TWO_LEVEL_NAMES(px_denoise_edge_blocks_free_u8, release_edge_block_state);

// Fills the grid's records and its part of the edge map. Both planes start at the rectangle's corner.
PX_EACH_LEVEL(void analyse_edge_blocks(Rows<const uint8_t> previous, Rows<const uint8_t> current,
                                       EdgeBlockGrid grid, const DnEdgeBlockState& state));

// Filters the blocks whose records say `edge` or count `strong_neighbours`, straight from the planes. All
// three start at the rectangle's corner, and `dst` already holds a copy of `current`.
PX_EACH_LEVEL(void filter_edge_blocks(Rows<const uint8_t> previous, Rows<const uint8_t> current,
                                      Rows<uint8_t> dst, EdgeBlockGrid grid, const DnEdgeBlockState& state));

// The same for the one block in the state's windows, whose first pixel is at `corner` (x, y) of the
// rectangle. `dst` is the destination of the window's first pixel; only the pixels that are filtered are
// written.
using EdgeBlockFilter = void(uint8_t* dst, int32_t dst_step, PxSize corner, DnEdgeBlockState* state,
                             PxSize size);
PX_LEVEL_FAMILY_AND_BARE_NAME(EdgeBlockFilter, dn_edge_block_filter);

// The filter's four rules, for one pixel of a window.
using SpatialRule = int(const uint8_t* pixel, const DnEdgeBlockState* state);
using SpatiotemporalRule = int(const DnPixelPair* pixels, const DnEdgeBlockState* state);
PX_LEVEL_FAMILY_AND_BARE_NAME(SpatialRule, dn_smooth3x3_centre8);
PX_LEVEL_FAMILY_AND_BARE_NAME(SpatialRule, dn_median_of_medians3x3);
PX_LEVEL_FAMILY_AND_BARE_NAME(SpatiotemporalRule, dn_median9_spatiotemporal);
PX_LEVEL_FAMILY_AND_BARE_NAME(SpatiotemporalRule, dn_median7_spatiotemporal);

}  // namespace px

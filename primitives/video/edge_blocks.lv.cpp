// The edge-block denoiser's run: its grid of blocks, and which of them are filtered.
#include "video/edge_blocks.h"

#include "core/simd.h"
#include "video/rectangle.h"

namespace px::PX_LEVEL {
namespace {

constexpr int32_t kFewestBlocks = 2;

// The first window starts a margin before the rectangle, as far as the image allows.
int32_t first_block(int32_t origin) { return kEdgeBlockMargin - min(origin, kEdgeBlockMargin); }

// The last window may pass the rectangle's end if the image has room for a whole step.
int32_t block_count(int32_t origin, int32_t length, int32_t image_length) {
  if (length < kEdgeWindowSide) return 0;
  const int64_t last_inside = length - kEdgeWindowSide, last_beyond = round_up(last_inside, kEdgeBlockSide);
  const int64_t last = origin + last_beyond + kEdgeWindowSide <= image_length ? last_beyond : last_inside;
  return static_cast<int32_t>((last + kEdgeBlockMargin - first_block(origin)) / kEdgeBlockSide + 1);
}

// Of the blocks beside this one and above it; those below do not count.
int32_t count_strong_neighbours(const DnEdgeBlockState& state, EdgeBlockGrid grid, int32_t row,
                                int32_t column) {
  int32_t strong = -record_row(state, row)[column].strong;
  for (int32_t y = max(row - 1, 0); y <= row; ++y) {
    const DnEdgeBlockRecord* records = record_row(state, y);
    strong += records[column].strong;
    if (column > 0) strong += records[column - 1].strong;
    if (column + 1 < grid.columns) strong += records[column + 1].strong;
  }
  return strong;
}

void note_strong_neighbours(EdgeBlockGrid grid, const DnEdgeBlockState& state) {
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) {
      DnEdgeBlockRecord& record = record_row(state, row)[column];
      record.strong_neighbours = record.edge ? 0 : count_strong_neighbours(state, grid, row, column);
    }
  }
}

}  // namespace

PxStatus denoise_edge_blocks_run_u8(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                    int32_t dst_step, PxSize src_size, const PxRect* roi,
                                    DnEdgeBlockState* state) {
  if (!state || !state->work || !planes || !planes->previous || !planes->current || !dst || !roi)
    return PX_ERR_NULL_PTR;
  const auto [x, y, width, height] = *roi;
  if (!lies_inside(*roi, src_size) || width != state->width || height != state->height) return PX_ERR_SIZE;
  const EdgeBlockGrid grid{first_block(x), first_block(y), block_count(x, width, src_size.width),
                           block_count(y, height, src_size.height)};
  if (grid.columns < kFewestBlocks || grid.rows < kFewestBlocks) return PX_ERR_ROI_TOO_SMALL;

  const auto previous = rows_from(Rows{planes->previous, src_step}, x, y);
  const auto current = rows_from(Rows{planes->current, src_step}, x, y);
  const auto out = rows_from(Rows{dst, dst_step}, x, y);
  analyse_edge_blocks(previous, current, grid, *state);
  note_strong_neighbours(grid, *state);
  copy_rect(current, out, {0, 0, width, height});
  filter_edge_blocks(previous, current, out, grid, *state);
  return PX_OK;
}

}  // namespace px::PX_LEVEL

// Lays out the edge-block denoiser's state and work memory in one allocation.
#include <new>
#include <utility>

#include "core/memory.h"
#include "video/edge_blocks.h"

namespace px {

// Sums the sizes in 64 bits, takes one zeroed allocation and carves it front to back, with the
// state itself at the start, so a single free returns everything. `*state_out` is set only on
// success.
PxStatus create_edge_block_state(DnEdgeBlockState** state_out, PxSize size) {
  if (const PxStatus status = check_region(size, state_out)) return status;

  constexpr int64_t kAlignment = 16, kWindowBytes = kEdgeWindowSide * kEdgeWindowSide;
  constexpr int64_t kHeadBytes = sizeof(DnEdgeBlockState) + sizeof(DnEdgeBlockWork);
  constexpr int64_t kClassBytes = kEdgeBlockSide * kEdgeBlockSide;
  const int64_t blocks = int64_t{most_edge_blocks(size.width)} * most_edge_blocks(size.height);
  // A 64 x 64 rectangle has room for 9 x 9 records of 20 bytes, 1620 in all, rounded up to 1632.
  const int64_t record_bytes = round_up(blocks * int64_t{sizeof(DnEdgeBlockRecord)}, kAlignment);
  // Two of the 8 extra go before the rectangle and six after, since the grid's last block can end
  // 5 pixels past it.
  const int64_t map_stride = int64_t{size.width} + kEdgeBlockSide;
  const int64_t map_bytes = round_up(map_stride * (int64_t{size.height} + kEdgeBlockSide), kAlignment);
  const int64_t bytes =
      kHeadBytes + record_bytes + map_bytes + 2 * kWindowBytes + kClassBytes + kAlignment - 1;
  auto* const block = static_cast<uint8_t*>(vec_alloc_bytes(bytes));
  if (!block) return PX_ERR_NO_MEMORY;
  std::memset(block, 0, bytes);

  uint8_t* next = block + sizeof(DnEdgeBlockState);
  // Returns the old position and moves on, so the parts taken must add up to no more than `bytes`.
  const auto take = [&](int64_t count) { return std::exchange(next, next + count); };
  auto* const work = new (take(sizeof(DnEdgeBlockWork))) DnEdgeBlockWork;
  work->records = reinterpret_cast<DnEdgeBlockRecord*>(take(record_bytes));
  work->edge_map = take(map_bytes);
  work->prev_window = take(kWindowBytes);
  work->cur_window = take(kWindowBytes);
  work->class_buffer = take(kClassBytes);
  work->map_stride = static_cast<int32_t>(map_stride);
  work->window_stride = kEdgeWindowSide;
  *state_out = new (block)
      DnEdgeBlockState{.width = size.width, .height = size.height, .work = work, .allocation = block};
  return PX_OK;
}

PxStatus release_edge_block_state(DnEdgeBlockState* state) {
  if (!state || !state->allocation) return PX_ERR_NULL_PTR;
  // The state lies in this memory too, so neither it nor its work pointers may be used afterwards.
  mem_free_aligned(state->allocation);
  return PX_OK;
}

}  // namespace px

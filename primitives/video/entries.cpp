// The public entries of the video filters. Each only hands over to the implementation for the current level.
#include "video/block_metrics.h"
#include "video/deinterlace.h"
#include "video/edge_blocks.h"
#include "video/edge_preserving.h"
#include "video/motion_blocks.h"
#include "video/temporal_mean.h"

using namespace px;

// Only two variants are named here, and motion_blocks.h makes the lv0145 name an alias of the lv01
// one. The implementation overwrites the whole structure, so fields must be changed after this
// call, not before.
PxStatus px_denoise_motion_blocks_defaults_u8(DnMotionBlockParams* params) {
  return dispatch_of_two<px_denoise_motion_blocks_defaults_u8_lv0145,
                         px_denoise_motion_blocks_defaults_u8_lv23>(params);
}

// `history` may be null; otherwise it holds one weight per block, cut-off blocks included: a plane
// 10 wide with blocks of 4 needs 3 for each row of blocks. A call without `previous` fills it with
// the initial weight, and a call with it reads and updates the weights, so one buffer must follow
// one sequence. Null `params` means the defaults.
PxStatus px_denoise_motion_blocks_u8(const uint8_t* current, const uint8_t* previous, int32_t src_step,
                                     const uint8_t* edges, int32_t edge_step, PxSize size, uint8_t* dst,
                                     int32_t dst_step, uint8_t* history, const DnMotionBlockParams* params) {
  return dispatch<PX_LEVEL_SLOTS(px_denoise_motion_blocks_u8)>(current, previous, src_step, edges, edge_step,
                                                               size, dst, dst_step, history, params);
}

PxStatus px_edge_test_16x16_u8(const uint8_t* block, int32_t step, uint8_t diff_threshold,
                               uint8_t count_threshold, uint8_t* has_edges) {
  return dispatch<PX_LEVEL_SLOTS(px_edge_test_16x16_u8)>(block, step, diff_threshold, count_threshold,
                                                         has_edges);
}

PxStatus px_denoise_temporal_mean_init_u8(DnTemporalMeanState** state_out, PxSize size, PxSize radii) {
  return dispatch<PX_LEVEL_SLOTS(px_denoise_temporal_mean_init_u8)>(state_out, size, radii);
}

PxStatus px_denoise_temporal_mean_run_u8(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                         int32_t dst_step, PxSize src_size, const PxRect* roi, PxSize radii,
                                         int32_t threshold, PxTemporalMeanMode mode,
                                         const DnTemporalMeanState* state) {
  return dispatch<PX_LEVEL_SLOTS(px_denoise_temporal_mean_run_u8)>(planes, src_step, dst, dst_step, src_size,
                                                                   roi, radii, threshold, mode, state);
}

PxStatus px_denoise_temporal_mean_free_u8(DnTemporalMeanState* state) {
  return dispatch_of_two<px_denoise_temporal_mean_free_u8_lv0145, px_denoise_temporal_mean_free_u8_lv23>(
      state);
}

PxStatus px_denoise_edge_blocks_init_u8(DnEdgeBlockState** state_out, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_denoise_edge_blocks_init_u8)>(state_out, size);
}

// The state is not const here, unlike in the temporal mean's run, so calls that share one must be
// taken to depend on each other.
PxStatus px_denoise_edge_blocks_run_u8(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                       int32_t dst_step, PxSize src_size, const PxRect* roi,
                                       DnEdgeBlockState* state) {
  return dispatch<PX_LEVEL_SLOTS(px_denoise_edge_blocks_run_u8)>(planes, src_step, dst, dst_step, src_size,
                                                                 roi, state);
}

PxStatus px_denoise_edge_blocks_free_u8(DnEdgeBlockState* state) {
  return dispatch_of_two<px_denoise_edge_blocks_free_u8_lv0145, px_denoise_edge_blocks_free_u8_lv23>(state);
}

// `work` is laid out as two areas of (roi width + 3) by (roi height + 3) bytes, the edge mask
// first and the smoothed pixels after it: a 16 by 16 rectangle takes 2 * 19 * 19 = 722 bytes. The
// rectangle must lie inside the image and have at least 3 rows. A threshold of 0 or less marks
// every pixel as an edge, which leaves them all unchanged.
PxStatus px_denoise_edge_preserving_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                       PxSize size, const PxRect* roi, int32_t threshold, uint8_t* work) {
  return dispatch<PX_LEVEL_SLOTS(px_denoise_edge_preserving_u8)>(src, src_step, dst, dst_step, size, roi,
                                                                 threshold, work);
}

// create_motion_state sorts each pair in place and clamps the weights, so the caller's arrays can
// come back changed. `state_out` is last here but first in the other two init entries.
PxStatus px_deinterlace_motion_init_u8(PxSize size, int32_t thresholds[2], double weights[2],
                                       DiMotionState** state_out) {
  return dispatch<PX_LEVEL_SLOTS(px_deinterlace_motion_init_u8)>(size, thresholds, weights, state_out);
}

// Rows whose parity is `field` are the kept ones. With `copy_kept` at 0 they are not written, so
// `dst` must get them some other way.
PxStatus px_deinterlace_motion_run_u8(const DnFramePlanes* frames, int32_t src_step, uint8_t* dst,
                                      int32_t dst_step, PxSize size, int32_t top_first, int32_t field,
                                      int32_t copy_kept, const DiMotionState* state) {
  return dispatch<PX_LEVEL_SLOTS(px_deinterlace_motion_run_u8)>(frames, src_step, dst, dst_step, size,
                                                                top_first, field, copy_kept, state);
}

// release_motion_state reads the tag before it frees the table and the state, so a released state
// must not be passed again.
PxStatus px_deinterlace_motion_free_u8(DiMotionState* state) {
  return dispatch_of_two<px_deinterlace_motion_free_u8_lv0145, px_deinterlace_motion_free_u8_lv23>(state);
}

PxStatus px_deinterlace_vblend_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                  PxSize size, uint32_t centre_weight, PxSliceLayout layout) {
  return dispatch<PX_LEVEL_SLOTS(px_deinterlace_vblend_u8)>(src, src_step, dst, dst_step, size, centre_weight,
                                                            layout);
}

PxStatus px_deinterlace_7row_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                uint16_t threshold, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_deinterlace_7row_u8)>(src, src_step, dst, dst_step, threshold, size);
}

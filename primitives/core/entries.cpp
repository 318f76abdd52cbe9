// The public entries of the foundation. Each only hands over to the implementation for the current level.
#include "core/channels.h"
#include "core/color.h"
#include "core/copy_set.h"
#include "core/memory.h"
#include "core/mirror.h"
#include "core/subtract.h"

using namespace px;

uint8_t* px_alloc_u8c1(int32_t width, int32_t height, int32_t* step_out) {
  return dispatch_of_two<px_alloc_u8c1_lv0145, px_alloc_u8c1_lv23>(width, height, step_out);
}

uint8_t* px_alloc_u8c3(int32_t width, int32_t height, int32_t* step_out) {
  return dispatch_of_two<px_alloc_u8c3_lv0145, px_alloc_u8c3_lv23>(width, height, step_out);
}

void px_free(void* block) { dispatch_of_two<px_free_lv0145, px_free_lv23>(block); }

PxStatus px_copy_u8c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_copy_u8c3)>(src, src_step, dst, dst_step, size);
}

PxStatus px_copy_u8c4(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_copy_u8c4)>(src, src_step, dst, dst_step, size);
}

PxStatus px_set_u8c1(int32_t value, uint8_t* dst, int32_t dst_step, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_set_u8c1)>(value, dst, dst_step, size);
}

PxStatus px_set_u8c3(const uint8_t value[3], uint8_t* dst, int32_t dst_step, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_set_u8c3)>(value, dst, dst_step, size);
}

PxStatus px_copy_u8c4_to_c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                            PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_copy_u8c4_to_c3)>(src, src_step, dst, dst_step, size);
}

PxStatus px_copy_u8c3_to_c3in4(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                               PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_copy_u8c3_to_c3in4)>(src, src_step, dst, dst_step, size);
}

PxStatus px_spread_u8c1_to_c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                              PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_spread_u8c1_to_c3)>(src, src_step, dst, dst_step, size);
}

PxStatus px_mirror_u8c3_inplace(uint8_t* src_dst, int32_t step, PxSize size, int32_t axis) {
  return dispatch<PX_LEVEL_SLOTS(px_mirror_u8c3_inplace)>(src_dst, step, size, axis);
}

PxStatus px_sub_scaled_u8c3_inplace(const uint8_t* src, int32_t src_step, uint8_t* src_dst,
                                    int32_t src_dst_step, PxSize size, int32_t scale) {
  return dispatch<PX_LEVEL_SLOTS(px_sub_scaled_u8c3_inplace)>(src, src_step, src_dst, src_dst_step, size,
                                                              scale);
}

PxStatus px_to_gray_u8c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size,
                         const float weights[3]) {
  return dispatch<PX_LEVEL_SLOTS(px_to_gray_u8c3)>(src, src_step, dst, dst_step, size, weights);
}

PxStatus px_yuv422_to_bgr_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                             PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_yuv422_to_bgr_u8)>(src, src_step, dst, dst_step, size);
}

PxStatus px_bgr_to_yuv422_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                             PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_bgr_to_yuv422_u8)>(src, src_step, dst, dst_step, size);
}

PxStatus px_yuv420_to_rgb_u8(const PxPlanes3* src, const PxSteps3* src_steps, uint8_t* dst, int32_t dst_step,
                             PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_yuv420_to_rgb_u8)>(src, src_steps, dst, dst_step, size);
}

PxStatus px_rgb_to_yuv420_u8(const uint8_t* src, int32_t src_step, const PxPlanes3* dst,
                             const PxSteps3* dst_steps, PxSize size) {
  return dispatch<PX_LEVEL_SLOTS(px_rgb_to_yuv420_u8)>(src, src_step, dst, dst_steps, size);
}

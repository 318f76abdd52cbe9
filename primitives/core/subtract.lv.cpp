// src_dst = (src_dst - src) / 2^scale, byte by byte.
#include "core/subtract.h"

#include "core/blocks.h"
#include "core/copy_set.h"

namespace px::PX_LEVEL {
namespace {

// A shift by this much or more to the left leaves only 0 or 255, and by more to the right only 0.
constexpr int kByteBits = 8;

template <class Scale>
PX_INLINE void subtract_row(const uint8_t* src, uint8_t* src_dst, int64_t bytes, Scale scale) {
  const auto block = [&](const uint8_t* from, uint8_t* to) {
    store(to, scale(sub_saturated(load<U8x16>(to), load<U8x16>(from))));
  };
  for_each_block<sizeof(U8x16)>(bytes, block, track<1>(src), track<1>(src_dst));
}

// Makes a scaling of 16-bit lanes one of bytes, limited to 255.
template <class Scale>
PX_INLINE auto in_wide_lanes(Scale scale) {
  return
      [scale](U8x16 d) { return pack_u8(as<I16x8>(scale(widen_low(d))), as<I16x8>(scale(widen_high(d)))); };
}

template <int Channels>
PxStatus subtract_region(Rows<const uint8_t> src, Rows<uint8_t> src_dst, PxSize size, int32_t scale) {
  if (const PxStatus status = check_region(size, src.first, src_dst.first)) return status;
  if (scale > kByteBits) {
    constexpr uint8_t kBlack[3] = {};
    const auto step = static_cast<int32_t>(src_dst.step);
    return Channels == 1 ? set_u8c1(0, src_dst.first, step, size)
                         : set_u8c3(kBlack, src_dst.first, step, size);
  }

  const auto run = [scale](const uint8_t* from, uint8_t* to, int64_t bytes) {
    if (scale <= -kByteBits) return mov_sub_saturate_rows(from, to, bytes);
    if (scale < 0) return mov_sub_shift_left_rows(from, to, bytes, -scale);
    if (scale == 0) return mov_sub_plain_rows(from, to, bytes);
    if (scale == 1) return mov_sub_half_even_rows(from, to, bytes);
    mov_sub_shift_even_rows(from, to, bytes, scale);
  };
  for_each_run<1, 1>(src, src_dst, int64_t{size.width} * Channels, size.height, run);
  return PX_OK;
}

}  // namespace

void mov_sub_plain_rows(const uint8_t* src, uint8_t* src_dst, int64_t bytes) {
  subtract_row(src, src_dst, bytes, [](U8x16 d) { return d; });
}

void mov_sub_shift_even_rows(const uint8_t* src, uint8_t* src_dst, int64_t bytes, int shift) {
  // Just under a half, plus the quotient's lowest bit: a tie rounds up only from an odd quotient.
  const auto under_half = static_cast<uint16_t>((1 << (shift - 1)) - 1);
  subtract_row(src, src_dst, bytes,
               in_wide_lanes([=](U16x8 d) { return (d + under_half + (d >> shift & 1)) >> shift; }));
}

void mov_sub_half_even_rows(const uint8_t* src, uint8_t* src_dst, int64_t bytes) {
  mov_sub_shift_even_rows(src, src_dst, bytes, 1);
}

void mov_sub_shift_left_rows(const uint8_t* src, uint8_t* src_dst, int64_t bytes, int shift) {
  subtract_row(src, src_dst, bytes, in_wide_lanes([=](U16x8 d) { return d << shift; }));
}

void mov_sub_saturate_rows(const uint8_t* src, uint8_t* src_dst, int64_t bytes) {
  subtract_row(src, src_dst, bytes, [](U8x16 d) { return d != 0; });
}

PxStatus mov_sub_scaled_rows(const uint8_t* src, int32_t src_step, uint8_t* src_dst, int32_t src_dst_step,
                             PxSize size, int32_t scale) {
  return subtract_region<1>({src, src_step}, {src_dst, src_dst_step}, size, scale);
}

PxStatus sub_scaled_u8c3_inplace(const uint8_t* src, int32_t src_step, uint8_t* src_dst, int32_t src_dst_step,
                                 PxSize size, int32_t scale) {
  if (size.width <= 0) return PX_ERR_SIZE;  // Unlike elsewhere, before the pointers.
  return subtract_region<3>({src, src_step}, {src_dst, src_dst_step}, size, scale);
}

}  // namespace px::PX_LEVEL

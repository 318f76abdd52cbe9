// Three channels to their weighted sum.
#include "core/blocks.h"
#include "core/color.h"
#include "core/rearrange.h"

namespace px::PX_LEVEL {
namespace {

constexpr float kDefaultWeights[3] = {0.299f, 0.587f, 0.114f};

// Only the low 16 bits are kept, so a weight of 2 or more, or a negative one, wraps.
uint16_t to_q15(float weight) {
  const double scaled = weight * 32768.0 + 0.5;
  const bool convertible = scaled > INT32_MIN && scaled < INT32_MAX + 1.0;  // Not so for NaN.
  return convertible ? static_cast<uint16_t>(static_cast<int32_t>(scaled)) : 0;
}

}  // namespace

void cvt_gray_row(const uint8_t* src, uint8_t* dst, int32_t width, const uint16_t weights[8]) {
  const U16x8 factors[3] = {splat<U16x8>(weights[0]), splat<U16x8>(weights[1]), splat<U16x8>(weights[2])};
  const auto block = [&](const uint8_t* from, uint8_t* to) {
    // Products and sums carry seven bits of fraction.
    const Bytes<3> planes = load_planes(from);
    U16x8 low = splat<U16x8>(64), high = low;
    for (int c = 0; c < 3; ++c) {
      low = add_saturated(low, mul_high(as<U16x8>(zip_low(U8x16{}, planes[c])), factors[c]));
      high = add_saturated(high, mul_high(as<U16x8>(zip_high(U8x16{}, planes[c])), factors[c]));
    }
    store(to, pack_u8(as<I16x8>(low >> 7), as<I16x8>(high >> 7)));
  };
  const int64_t vector_pixels = width & ~3;
  for_each_block<16>(vector_pixels, block, track<3>(src), track<1>(dst));

  for (int64_t x = vector_pixels; x < width; ++x) {
    int32_t sum = 1 << 14;
    for (int c = 0; c < 3; ++c) sum += src[3 * x + c] * weights[c];
    dst[x] = static_cast<uint8_t>(min(sum >> 15, 255));
  }
}

void cvt_gray_loop(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size,
                   const float weights[3]) {
  if (!weights) weights = kDefaultWeights;
  uint16_t factors[8];
  for (int i = 0; i < 8; ++i) factors[i] = to_q15(weights[i % 3]);
  for (int32_t y = 0; y < size.height; ++y) {
    cvt_gray_row(Rows{src, src_step}[y], Rows{dst, dst_step}[y], size.width, factors);
  }
}

PxStatus to_gray_u8c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size,
                      const float weights[3]) {
  const PxStatus status = check_region(size, src, dst);
  if (status == PX_OK) cvt_gray_loop(src, src_step, dst, dst_step, size, weights);
  return status;
}

}  // namespace px::PX_LEVEL

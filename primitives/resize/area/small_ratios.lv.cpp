// Sixteen destination pixels at a time: shuffles bring the columns of each window side by side, to be added
// in pairs.
#include "resize/area/small_ratios.h"

#include "core/rearrange.h"

namespace px::PX_LEVEL {
namespace {

constexpr int kLargestRatio = 4;
constexpr int kBlockPixels = kLanes<U8x16>;

// Whether scaling rounds every sum of `count` bytes as (sum + count / 2) / count does. A normaliser just
// below 1 / count can round a half down, depending on the rounding mode. Scaling is monotonic, so it is
// enough to try both sides of each step.
bool scales_like_division(double normaliser, int count) {
  bool same = true;
  for (int mean = 1; mean <= UINT8_MAX; ++mean) {
    const int least = mean * count - count / 2;
    same &= (least - 1) * normaliser + 0.5 < mean && least * normaliser + 0.5 >= mean;
  }
  return same;
}

// Adds the columns from `Column` on of each window in a block's row to the window's sums.
template <int Channels, int Width, int Column = 0>
PX_INLINE void add_columns(const Bytes<Channels * Width>& row, I16x8 (&sums)[2 * Channels]) {
  const auto pairs = rearrange<2 * Channels>(row, [](int i) {
    const int pixel = i / 2 / Channels, channel = i / 2 % Channels, column = Column + i % 2;
    return column < Width ? (pixel * Width + column) * Channels + channel : -1;
  });
  for (int i = 0; i < 2 * Channels; ++i) sums[i] += mul_add_byte_pairs(pairs[i], splat<I8x16>(1));
  if constexpr (Column + 2 < Width) add_columns<Channels, Width, Column + 2>(row, sums);
}

template <int Channels, int Width>
void reduce_blocks(Rows<const uint8_t> src, int height, uint8_t* dst, ptrdiff_t blocks) {
  const I16x8 reciprocal = splat<I16x8>(mean_reciprocal(Width * height));
  for (ptrdiff_t block = 0; block < blocks; ++block) {
    const ptrdiff_t at = block * kBlockPixels * Channels;
    I16x8 sums[2 * Channels] = {};
    for (int y = 0; y < height; ++y) {
      add_columns<Channels, Width>(load_bytes<Channels * Width>(src[y] + at * Width), sums);
    }
    for (int i = 0; i < Channels; ++i) {
      store(dst + at + i * sizeof(U8x16),
            pack_u8(mul_rounded(sums[2 * i], reciprocal), mul_rounded(sums[2 * i + 1], reciprocal)));
    }
  }
}

template <int Channels>
void reduce_row(Rows<const uint8_t> src, PxSize window, uint8_t* dst, int32_t pixels) {
  static constexpr decltype(&reduce_blocks<Channels, 1>) kByWidth[kLargestRatio] = {
      reduce_blocks<Channels, 1>, reduce_blocks<Channels, 2>, reduce_blocks<Channels, 3>,
      reduce_blocks<Channels, 4>};
  const auto reduce = kByWidth[window.width - 1];
  reduce(src, window.height, dst, pixels / kBlockPixels);

  // The end of the row goes by way of a whole block, so that nothing past it is touched.
  const ptrdiff_t rest = pixels % kBlockPixels * Channels, done = ptrdiff_t{pixels} * Channels - rest;
  if (rest == 0) return;
  constexpr int kStep = kBlockPixels * Channels * kLargestRatio;
  uint8_t from[kLargestRatio * kStep] = {}, to[kBlockPixels * Channels];
  for (int y = 0; y < window.height; ++y) {
    std::memcpy(from + y * kStep, src[y] + done * window.width, rest * window.width);
  }
  reduce({from, kStep}, window.height, to, 1);
  std::memcpy(dst + done, to, rest);
}

}  // namespace

template <int Channels>
bool reduce_by_small_ratios(Rows<const uint8_t> src, Rows<uint8_t> dst, PxSize dst_size, PxSize window,
                            double normaliser) {
  if (!kHasByteShuffle || is_empty(window) || max(window.width, window.height) > kLargestRatio ||
      dst_size.width < kBlockPixels || !scales_like_division(normaliser, window.width * window.height))
    return false;
  for (ptrdiff_t y = 0; y < dst_size.height; ++y) {
    reduce_row<Channels>({src[y * window.height], src.step}, window, dst[y], dst_size.width);
  }
  return true;
}

PX_INSTANTIATE(reduce_by_small_ratios<1>);
PX_INSTANTIATE(reduce_by_small_ratios<3>);
PX_INSTANTIATE(reduce_by_small_ratios<4>);

}  // namespace px::PX_LEVEL

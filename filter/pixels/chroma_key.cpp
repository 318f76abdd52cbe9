#include "pixels/chroma_key.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "core/region.h"
#include "pixels/pixel_loops.h"

namespace lumaveil {
namespace {

// A pixel's dominance is its key channel's lead over one other channel plus its lead over the other, or 0
// unless it leads both. Up to kKeptDominance the pixel stays; from kKeyedDominance on it is replaced.
constexpr int kKeptDominance = 10;
constexpr int kKeyedDominance = 150;
constexpr int kMaxDominance = 2 * 255;

// How much of the pixel itself is left, for each dominance.
constexpr std::array<double, kMaxDominance + 1> BuildKeyWeightTable(int lo, int hi) {
  std::array<double, kMaxDominance + 1> weights{};
  for (int d = 0; d <= kMaxDominance; ++d) {
    weights[d] = static_cast<double>(hi - std::clamp(d, lo, hi)) / (hi - lo);
  }
  return weights;
}

constexpr auto keyWeights = BuildKeyWeightTable(kKeptDominance, kKeyedDominance);

// Looking a byte up is quicker than converting it.
constexpr auto kAsDouble = [] {
  std::array<double, 256> values{};
  std::iota(values.begin(), values.end(), 0.0);
  return values;
}();

// The helpers of the vectorised loop keep to bytes and masks: a branch would make the compiler give it up.
uint8_t LeadOver(uint8_t key, uint8_t other) { return (key > other ? key : other) - other; }

// Limited to 255, which changes no weight.
template <Channel Key>
uint8_t Dominance(const uint8_t* pixel) {
  const uint8_t first = LeadOver(pixel[Key], pixel[(Key + 1) % kPixelBytes]);
  const uint8_t second = LeadOver(pixel[Key], pixel[(Key + 2) % kPixelBytes]);
  const uint8_t sum = first + second;
  return (sum | MaskIf(sum < first)) & MaskIf(first != 0) & MaskIf(second != 0);
}

// Truncates in double, which can leave a byte one below two equal inputs; hosts' pictures depend on it.
void BlendEdgePixel(uint8_t* pixel, const uint8_t* background, double weight) {
  for (int c = 0; c < kPixelBytes; ++c) {
    pixel[c] = static_cast<uint8_t>(kAsDouble[background[c]] * (1.0 - weight) + kAsDouble[pixel[c]] * weight);
  }
}

constexpr ptrdiff_t kRunPixels = 64;
using RunBytes = std::array<uint8_t, kRunPixels>;

// Bit i is set if mask i is.
uint64_t ToBits(const RunBytes& masks) {
  uint64_t bits = 0;
  for (size_t i = 0; i < masks.size(); i += sizeof(__m128i)) {
    bits |= static_cast<uint64_t>(_mm_movemask_epi8(px::load<__m128i>(&masks[i]))) << i;
  }
  return bits;
}

// Nearly all pixels are either kept or replaced, which vectorises. Those on the soft edge follow one by one.
template <Channel Key>
void KeyRun(uint8_t* __restrict pixels, const uint8_t* __restrict background, ptrdiff_t count) {
  RunBytes dominances, onEdge{};
  for (ptrdiff_t i = 0; i < count; ++i) {
    uint8_t* pixel = pixels + i * kPixelBytes;
    const uint8_t dominance = dominances[i] = Dominance<Key>(pixel);
    const uint8_t keyed = MaskIf(dominance >= kKeyedDominance);
    for (int c = 0; c < kPixelBytes; ++c) pixel[c] = Select(keyed, background[i * kPixelBytes + c], pixel[c]);
    onEdge[i] = MaskIf(dominance > kKeptDominance) & ~keyed;
  }
  for (uint64_t bits = ToBits(onEdge); bits != 0; bits &= bits - 1) {
    const ptrdiff_t i = std::countr_zero(bits);
    BlendEdgePixel(pixels + i * kPixelBytes, background + i * kPixelBytes, keyWeights[dominances[i]]);
  }
}

template <Channel Key>
void KeyByChannel(Frame frame, const uint8_t* background) {
  RunPixelLoop([=] {
    for (ptrdiff_t i = 0; i < frame.PixelCount(); i += kRunPixels) {
      KeyRun<Key>(frame.pixels + i * kPixelBytes, background + i * kPixelBytes,
                  std::min(kRunPixels, frame.PixelCount() - i));
    }
  });
}

}  // namespace

void KeyFrame(Frame frame, const uint8_t* background, int32_t keyChannel) {
  switch (keyChannel) {
    case KEY_CHANNEL_GREEN: return KeyByChannel<kGreen>(frame, background);
    case KEY_CHANNEL_BLUE: return KeyByChannel<kBlue>(frame, background);
    default: return KeyByChannel<kRed>(frame, background);
  }
}

}  // namespace lumaveil

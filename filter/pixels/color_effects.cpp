#include "pixels/color_effects.h"

#include <algorithm>
#include <cstdlib>

#include "pixels/pixel_loops.h"

namespace lumaveil {
namespace {

constexpr int kFull = 255;

// Replaces each byte c by `map(c, mask)`; the mask is 0xFF in `channel` and 0 in the other two.
template <class Map>
void MapByChannel(Frame frame, Channel channel, Map map) {
  MergeBytes(
      frame.pixels, frame.pixels, frame.Bytes(), [channel](int i) { return i % kPixelBytes == channel; },
      [map](uint8_t c, uint8_t, uint8_t mask) -> uint8_t { return map(c, mask); });
}

void KeepChannel(Frame frame, Channel channel) {
  MapByChannel(frame, channel, [](uint8_t c, uint8_t mask) { return c & mask; });
}

// Replaces each byte c by `map(c, the mean of its pixel's channels)`. The means of a run of pixels are laid
// out like the pixels first, which leaves `map` a plain loop over bytes.
template <class Map>
void MapBytesWithGrey(Frame frame, Map map) {
  constexpr ptrdiff_t kRunBytes = 256 * kPixelBytes;
  RunPixelLoop([=] {
    uint8_t greys[kRunBytes];
    for (ptrdiff_t start = 0; start < frame.Bytes(); start += kRunBytes) {
      uint8_t* const run = frame.pixels + start;
      const ptrdiff_t length = std::min(kRunBytes, frame.Bytes() - start);
      for (ptrdiff_t i = 0; i < length; i += kPixelBytes)
        greys[i] = greys[i + 1] = greys[i + 2] = MeanOfChannels(run + i);
      for (ptrdiff_t i = 0; i < length; ++i) run[i] = map(run[i], greys[i]);
    }
  });
}

// What is done to the other two channels, as a mask for them.
enum Others : uint8_t { kClearOthers = 0, kKeepOthers = 0xFF };

void Threshold(Frame frame, Channel channel, uint8_t low, uint8_t high, uint8_t others) {
  MapByChannel(frame, channel, [=](uint8_t c, uint8_t mask) {
    return Select(mask, ((low < c) & (c < high)) ? kFull : 0, c & others);
  });
}

// Truncates. Limiting first gives the same as limiting afterwards, and keeps the conversion defined.
uint8_t LimitToByte(auto value) { return static_cast<uint8_t>(std::clamp<decltype(value)>(value, 0, kFull)); }

// c * factor / 255 where that fits a byte, in the 16 bits that vectorise well.
uint8_t Scale(uint8_t c, uint16_t factor) { return static_cast<uint16_t>(c * factor) / kFull; }

}  // namespace

void KeepBlue(Frame frame) { KeepChannel(frame, kBlue); }
void KeepGreen(Frame frame) { KeepChannel(frame, kGreen); }
void KeepRed(Frame frame) { KeepChannel(frame, kRed); }

void ThresholdBlue(Frame frame, int32_t low, int32_t high) {
  Threshold(frame, kBlue, low, high, kKeepOthers);
}
void ThresholdGreen(Frame frame, int32_t low, int32_t high) {
  Threshold(frame, kGreen, low, high, kKeepOthers);
}
void ThresholdRed(Frame frame, int32_t low, int32_t high) { Threshold(frame, kRed, low, high, kKeepOthers); }

void ThresholdBlueOnly(Frame frame, int32_t low, int32_t high) {
  Threshold(frame, kBlue, low, high, kClearOthers);
}
void ThresholdGreenOnly(Frame frame, int32_t low, int32_t high) {
  Threshold(frame, kGreen, low, high, kClearOthers);
}
void ThresholdRedOnly(Frame frame, int32_t low, int32_t high) {
  Threshold(frame, kRed, low, high, kClearOthers);
}

// 256 - c and not 255 - c, so that mid-grey stays as it is; only black has to be limited.
void InvertColors(Frame frame) {
  MapBytes(frame, [](uint8_t c) { return 256 - std::max<uint8_t>(c, 1); });
}

void ApplyDarkness(Frame frame, int32_t level) {
  MapBytes(frame, [fraction = LimitToByte(level)](uint8_t c) { return c - Scale(c, fraction); });
}

void ApplyLightness(Frame frame, int32_t amount) {
  MapBytes(frame, [fraction = LimitToByte(amount)](uint8_t c) { return c + Scale(kFull - c, fraction); });
}

// The wrap from black to white is what makes the effect.
void ApplyChannelShift(Frame frame, int32_t amount) {
  if (amount == 0) return;
  MapBytes(frame, [shift = static_cast<uint8_t>(amount / 2)](uint8_t c) { return c - shift; });
}

void ApplyContrast(Frame frame, int32_t amount) {
  constexpr int32_t kPole = 259;  // Where the factor would be infinite.
  constexpr double kMidGrey = 128;
  if (amount == 0) return;
  const double contrast = amount == kPole ? kPole - 1 : amount;
  const double factor = (contrast + kFull) * kPole / ((kPole - contrast) * kFull);
  MapBytesByTable(frame, [factor](int c) { return LimitToByte((c - kMidGrey) * factor + kMidGrey); });
}

void ApplySolarize(Frame frame, int32_t amount) {
  if (amount == 0 || amount >= kFull) return;
  const uint8_t darkestInverted = std::max(amount + 1, 0);
  MapBytesWithGrey(frame, [=](uint8_t c, uint8_t grey) { return c ^ MaskIf(grey >= darkestInverted); });
}

void ApplyPosterize(Frame frame, int32_t amount) {
  if (amount == 0) return;
  MapBytesByTable(frame, [amount](int c) { return amount * (c / amount); });
}

// Each channel's distance from grey is multiplied by amount / 255: sign and size apart, to stay in 16 bits.
void ApplySaturation(Frame frame, int32_t amount) {
  constexpr int kFullStep = kFull * kFull;  // The product that crosses the whole scale.
  if (amount == kFull) return;
  const uint16_t gain = std::min<int64_t>(std::abs(int64_t{amount}), kFullStep);
  const uint8_t farthestInRange = LimitToByte(kFullStep / std::max<int>(gain, 1));
  const uint8_t reversed = MaskIf(amount < 0);

  MapBytesWithGrey(frame, [=](uint8_t c, uint8_t grey) {
    const uint8_t distance = Distance(c, grey);
    const uint8_t step = Scale(distance, gain) | MaskIf(distance > farthestInRange);
    // A step down is a step up on the inverted scale.
    const uint8_t inversion = MaskIf(c < grey) ^ reversed;
    const uint8_t from = grey ^ inversion;
    return static_cast<uint8_t>(from + std::min<uint8_t>(step, ~from)) ^ inversion;
  });
}

void ApplyGrayscale(Frame frame, const AlignedImage& workImage) {
  constexpr float kWeights[kPixelBytes] = {0.114f, 0.587f, 0.299f};
  if (!workImage) return;
  px_to_gray_u8c3(frame.pixels, frame.Step(), workImage.Pixels(), frame.width, frame.Size(), kWeights);
  px_spread_u8c1_to_c3(workImage.Pixels(), frame.width, frame.pixels, frame.Step(), frame.Size());
}

void ApplyFade(Frame frame, int32_t start, int32_t stop, int32_t now, bool fadeIn) {
  if (stop == start) return;
  const double elapsed =
      static_cast<double>(WrappingDifference(now, start)) / WrappingDifference(stop, start);
  ApplyDarkness(frame, LimitToByte((fadeIn ? 1.0 - elapsed : elapsed) * kFull));
}

}  // namespace lumaveil

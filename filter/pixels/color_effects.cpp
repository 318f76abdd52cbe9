#include "pixels/color_effects.h"

#include <algorithm>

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

// What is done to the other two channels, as a mask for them.
enum Others : uint8_t { kClearOthers = 0, kKeepOthers = 0xFF };

void Threshold(Frame frame, Channel channel, uint8_t low, uint8_t high, uint8_t others) {
  MapByChannel(frame, channel, [=](uint8_t c, uint8_t mask) {
    return Select(mask, (low < c) & (c < high) ? kFull : 0, c & others);
  });
}

// Truncates. Limiting first gives the same as limiting afterwards, and keeps the conversion defined.
uint8_t LimitToByte(auto value) { return static_cast<uint8_t>(std::clamp<decltype(value)>(value, 0, kFull)); }

// c * fraction / 255, in the 16 bits that vectorise well.
uint8_t Scale(uint8_t c, uint8_t fraction) { return static_cast<uint16_t>(c * fraction) / kFull; }

int32_t WrappingDifference(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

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
  ForEachPixel(frame, [darkestInverted](uint8_t* pixel) {
    const uint8_t inversion = MeanOfChannels(pixel) >= darkestInverted ? 0xFF : 0;
    for (int channel = 0; channel < kPixelBytes; ++channel) pixel[channel] ^= inversion;
  });
}

void ApplyPosterize(Frame frame, int32_t amount) {
  if (amount == 0) return;
  MapBytesByTable(frame, [amount](int c) { return amount * (c / amount); });
}

void ApplySaturation(Frame frame, int32_t amount) {
  if (amount == kFull) return;

  // The new distance from grey, by the old one.
  std::array<int16_t, 2 * kFull + 1> distances;
  for (int distance = -kFull; distance <= kFull; ++distance) {
    distances[distance + kFull] = std::clamp<int64_t>(int64_t{distance} * amount / kFull, -kFull, kFull);
  }
  ForEachPixel(frame, [scaled = distances.data() + kFull](uint8_t* pixel) {
    const int grey = MeanOfChannels(pixel);
    for (int channel = 0; channel < kPixelBytes; ++channel) {
      pixel[channel] = LimitToByte(grey + scaled[pixel[channel] - grey]);
    }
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

/*
 * Clips a packed picture against the frame, then copies or blends the rectangle they share. Each
 * drawing path takes its clipped pointers and steps from FindOverlap; the two blends then go
 * through ForEachRow and weigh bytes with Mix, while a fully opaque picture is copied. LowerAlpha
 * and the crops work on packed pixels alone and need no frame.
 */
#include "pixels/blend.h"

#include <algorithm>

#include "core/region.h"
#include "pixels/pixel_loops.h"

namespace lumaveil {
namespace {

constexpr int kAlpha = 3;  // Its place in a pixel.
constexpr int kOpaque = 255;

// The pixels that a picture and the frame have in common.
struct Overlap {
  // Stays null when nothing is shared. The size is then 0 by 0 as well, so ForEachRow makes no
  // calls.
  const uint8_t* from = nullptr;
  int32_t fromStep = 0;
  uint8_t* to = nullptr;
  int32_t toStep = 0;
  PxSize size{};
};

// Positions are 64-bit so that x + size.width cannot overflow for an x near the int32 limit. A
// picture 100 wide at x = -30 on a frame 640 wide gives left 0 and right 70: 70 columns, read from
// source column 30.
Overlap FindOverlap(const uint8_t* source, PxSize size, int pixelBytes, Frame frame, int64_t x, int64_t y) {
  const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(x + size.width, frame.width);
  const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(y + size.height, frame.height);
  if (left >= right || top >= bottom) return {};
  return {.from = source + ((top - y) * size.width + (left - x)) * pixelBytes,
          .fromStep = size.width * pixelBytes,
          .to = frame.Pixel(left, top),
          .toStep = frame.Step(),
          .size = {static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top)}};
}

// Calls `blendRow(to, from, width)` for each row.
template <class BlendRow>
void ForEachRow(const Overlap& overlap, BlendRow blendRow) {
  for (ptrdiff_t y = 0; y < overlap.size.height; ++y) {
    blendRow(overlap.to + y * overlap.toStep, overlap.from + y * overlap.fromStep, overlap.size.width);
  }
}

// Only the result's low byte counts, so 16 bits of the product are enough, and vectors hold twice as many.
uint8_t Mix(uint8_t under, uint8_t over, uint8_t weight) {
  // A negative difference works through wrapping: under 200, over 100 and weight 128 give -12800,
  // which is 52736 in 16 bits and 206 after the shift; 200 + 206 = 406, whose low byte is 150.
  return static_cast<uint8_t>(under + (static_cast<uint16_t>((over - under) * weight) >> 8));
}

// Most rows of a text's canvas are, and finding that out costs far less than blending them.
bool IsTransparent(const uint8_t* pixels, ptrdiff_t count) {
  // Alpha is the last of four bytes, so it lands in the top 8 bits of a little-endian load. Colour
  // bytes are gathered too, but the shift drops them.
  uint32_t bits = 0;
  for (ptrdiff_t i = 0; i < count; ++i) bits |= px::load<uint32_t>(pixels + i * kRgb32PixelBytes);
  return bits >> (8 * kAlpha) == 0;
}

void Crop(decltype(px_copy_u8c3)& copy, int pixelBytes, const uint8_t* source, PxSize size,
          uint8_t* destination, int32_t cutRight, int32_t cutBottom) {
  // A negative cut, or one that leaves no column or row, returns with the destination untouched.
  if (cutRight < 0 || cutBottom < 0 || cutRight >= size.width || cutBottom >= size.height) return;
  const PxSize kept{size.width - cutRight, size.height - cutBottom};
  copy(source, size.width * pixelBytes, destination, kept.width * pixelBytes, kept);
}

}  // namespace

void BlendBgraOverFrame(const uint8_t* source, PxSize size, Frame frame, int32_t x, int32_t y,
                        uint8_t transparency) {
  const Overlap overlap = FindOverlap(source, size, kRgb32PixelBytes, frame, x, y);
  ForEachRow(overlap, [=](uint8_t* to, const uint8_t* from, ptrdiff_t width) {
    // Skipping changes no pixel, as Mix with weight 0 returns `under`.
    if (IsTransparent(from, width)) return;
    RunPixelLoop([=] {
      for (ptrdiff_t i = 0; i < width; ++i) {
        const uint8_t* over = from + i * kRgb32PixelBytes;
        uint8_t* under = to + i * kPixelBytes;
        // Taking the smaller value keeps the subtraction from wrapping: alpha 40 with transparency
        // 60 gives 0, not 236.
        const uint8_t alpha = over[kAlpha] - std::min(over[kAlpha], transparency);
        for (int c = 0; c < kPixelBytes; ++c) under[c] = Mix(under[c], over[c], alpha);
      }
    });
  });
}

void BlendRgbOverFrame(const uint8_t* source, PxSize size, Frame frame, int32_t x, int32_t y,
                       uint8_t weight) {
  const Overlap overlap = FindOverlap(source, size, kPixelBytes, frame, x, y);
  ForEachRow(overlap, [=](uint8_t* to, const uint8_t* from, ptrdiff_t width) {
    for (ptrdiff_t i = 0; i < width * kPixelBytes; ++i) to[i] = Mix(to[i], from[i], weight);
  });
}

void DrawOverFrame(const PackedPicture& picture, Frame frame, int32_t x, int32_t y, int32_t transparency) {
  if (!picture) return;
  const auto amount = static_cast<uint8_t>(std::clamp(transparency, 0, kOpaque));
  if (picture.HasAlpha()) return BlendBgraOverFrame(picture.Pixels(), picture.Size(), frame, x, y, amount);
  // Transparency 0 goes on to the copy below, because even weight 255 would not reproduce the
  // source exactly.
  if (amount != 0) return BlendRgbOverFrame(picture.Pixels(), picture.Size(), frame, x, y, kOpaque - amount);

  const Overlap overlap = FindOverlap(picture.Pixels(), picture.Size(), kPixelBytes, frame, x, y);
  if (overlap.from) px_copy_u8c3(overlap.from, overlap.fromStep, overlap.to, overlap.toStep, overlap.size);
}

void LowerAlpha(uint8_t* pixels, PxSize size, int32_t amount) {
  // Any alpha is already at its limit after a change of 255, so this alters no result, and it
  // keeps `alpha - amount` from overflowing for extreme amounts.
  amount = std::clamp(amount, -kOpaque, kOpaque);
  if (amount == 0) return;
  for (ptrdiff_t i = 0, count = ptrdiff_t{size.width} * size.height; i < count; ++i) {
    uint8_t& alpha = pixels[i * kRgb32PixelBytes + kAlpha];
    alpha = static_cast<uint8_t>(std::clamp(alpha - amount, 0, kOpaque));
  }
}

void CropPackedRgb(const uint8_t* source, PxSize size, uint8_t* destination, int32_t cutRight,
                   int32_t cutBottom) {
  Crop(px_copy_u8c3, kPixelBytes, source, size, destination, cutRight, cutBottom);
}

void CropPackedBgra(const uint8_t* source, PxSize size, uint8_t* destination, int32_t cutRight,
                    int32_t cutBottom) {
  Crop(px_copy_u8c4, kRgb32PixelBytes, source, size, destination, cutRight, cutBottom);
}

}  // namespace lumaveil

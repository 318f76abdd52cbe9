// The frame as every stage sees it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "px.h"

namespace lumaveil {

// A pixel's bytes, in memory order.
enum Channel { kBlue, kGreen, kRed };
inline constexpr int kPixelBytes = 3;
inline constexpr int kRgb32PixelBytes = 4;

// A view of RGB24 pixels: top-down, with nothing between the rows. The pipeline admits only frames of at
// least one pixel whose size in bytes, even at four bytes a pixel, fits an int32.
struct Frame {
  uint8_t* pixels;
  int32_t width;
  int32_t height;

  PxSize Size() const { return {width, height}; }
  int32_t Step() const { return width * kPixelBytes; }
  ptrdiff_t PixelCount() const { return ptrdiff_t{width} * height; }
  ptrdiff_t Bytes() const { return PixelCount() * kPixelBytes; }
  uint8_t* Row(ptrdiff_t y) const { return pixels + y * Step(); }
  uint8_t* Pixel(ptrdiff_t x, ptrdiff_t y) const { return Row(y) + x * kPixelBytes; }
};

// A media sample's times, in units of 100 ns.
struct SampleTimes {
  int64_t sampleStart = 0;
  int64_t sampleStop = 0;
};

// Of two times in the effects' 32-bit milliseconds, which wrap 25 days into a live stream.
inline int32_t WrappingDifference(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

}  // namespace lumaveil

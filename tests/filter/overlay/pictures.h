// Finds out where and in which colour the overlays drew.
#pragma once

#include <algorithm>
#include <ostream>

#include "filter/overlay/picture_file.h"
#include "filter/pixels/test_frame.h"

namespace lumaveil::test {

// Colours are 0xRRGGBB here. A stored record has them the other way round.
inline constexpr int32_t kBlack = 0, kRedColor = 0xFF0000, kGreenColor = 0x00FF00, kBlueColor = 0x0000FF;
inline constexpr int32_t kYellow = 0xFFFF00, kGrey = 0x808080;

inline int32_t Stored(int32_t color) { return RGB(color >> 16, color >> 8, color); }

inline int32_t ColorAt(Frame frame, int x, int y) {
  const uint8_t* pixel = frame.Pixel(x, y);
  return pixel[kRed] << 16 | pixel[kGreen] << 8 | pixel[kBlue];
}

// Right and bottom are one past the last pixel. All 0 for no pixels.
struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Bounds Moved(int x, int y) const { return {left + x, top + y, right + x, bottom + y}; }
  bool operator==(const Bounds&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
  }
};

template <class Accept>
Bounds BoundsWhere(Frame frame, Accept accept) {
  Bounds found{frame.width, frame.height, 0, 0};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!accept(ColorAt(frame, x, y))) continue;
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1), y + 1};
    }
  }
  return found.right == 0 ? Bounds{} : found;
}

// Allowing for what blending and lossy files lose.
inline bool IsNear(int32_t color, int32_t other) {
  const auto close = [&](int shift) {
    return std::abs((color >> shift & 255) - (other >> shift & 255)) <= 8;
  };
  return close(0) && close(8) && close(16);
}

// Of the pixels of this colour.
inline Bounds BoundsOf(Frame frame, int32_t color) {
  return BoundsWhere(frame, [color](int32_t other) { return IsNear(color, other); });
}

// Of what was drawn on a frame that was all kGrey.
inline Bounds DrawnBounds(Frame frame) {
  return BoundsWhere(frame, [](int32_t color) { return color != kGrey; });
}

inline TestFrame GreyFrame(PxSize size) { return TestFrame(size, {0x80}); }

}  // namespace lumaveil::test

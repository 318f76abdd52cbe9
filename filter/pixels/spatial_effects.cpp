#include "pixels/spatial_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pixels/pixel_loops.h"

namespace lumaveil {
namespace {

void CopyPixel(uint8_t* to, const uint8_t* from) { std::memcpy(to, from, kPixelBytes); }

void CopyRow(Frame frame, ptrdiff_t to, ptrdiff_t from) {
  std::memcpy(frame.Row(to), frame.Row(from), frame.Step());
}

template <int Parity>
void CopyAlternateColumns(Frame frame, ptrdiff_t toRow, ptrdiff_t fromRow) {
  MergeBytes(
      frame.Row(toRow), frame.Row(fromRow), frame.Step(), [](int i) { return i / kPixelBytes % 2 == Parity; },
      [](uint8_t to, uint8_t from, uint8_t mask) { return Select(mask, from, to); });
}

// For a position from 0 to 2^31 - 1. An exact half rounds down.
ptrdiff_t RoundPosition(double position) {
  const auto whole = static_cast<ptrdiff_t>(position);
  return whole + (position - static_cast<double>(whole) > 0.5);
}

}  // namespace

void ApplyHorizontalBlur(Frame frame) {
  constexpr int kReach = 2 * kPixelBytes;
  for (int32_t y = 0; y < frame.height; ++y) {
    uint8_t* const row = frame.Row(y);
    for (ptrdiff_t i = 0; i < frame.Step() - kReach; ++i) row[i] = (row[i] + row[i + kReach]) >> 1;
  }
}

void MirrorLeftHalf(Frame frame) {
  for (int32_t y = 0; y < frame.height; ++y) {
    for (int32_t x = 0; x < frame.width / 2; ++x) {
      CopyPixel(frame.Pixel(frame.width - 1 - x, y), frame.Pixel(x, y));
    }
  }
}

void MirrorTopHalf(Frame frame) {
  for (int32_t y = 0; y < frame.height / 2; ++y) CopyRow(frame, frame.height - 1 - y, y);
}

void ApplyMosaic(Frame frame, int32_t size) {
  if (size <= 1) return;
  for (ptrdiff_t top = 0; top < frame.height; top += size) {
    for (ptrdiff_t left = 0; left < frame.width; left += size) {
      const ptrdiff_t right = std::min<ptrdiff_t>(left + size, frame.width);
      for (ptrdiff_t x = left + 1; x < right; ++x) CopyPixel(frame.Pixel(x, top), frame.Pixel(left, top));
    }
    const ptrdiff_t bottom = std::min<ptrdiff_t>(top + size, frame.height);
    for (ptrdiff_t y = top + 1; y < bottom; ++y) CopyRow(frame, y, top);
  }
}

void ApplyColumnSplit(Frame frame, int32_t divisor) {
  if (divisor <= 0 || divisor > frame.height) return;
  const int32_t shift = frame.height / divisor;
  for (int32_t y = shift; y < frame.height; ++y) CopyAlternateColumns<0>(frame, y - shift, y);
  for (int32_t y = frame.height - shift - 1; y >= 0; --y) CopyAlternateColumns<1>(frame, y + shift, y);
}

void ApplyWave(Frame frame, const AlignedImage& workImage, double* columnShifts, double amplitude,
               int32_t period) {
  if (!workImage || period == 0 || amplitude == 0 || !std::isfinite(amplitude)) return;
  for (int32_t x = 0; x < frame.width; ++x) columnShifts[x] = amplitude * std::sin(x % period / amplitude);

  const Frame source{workImage.Pixels(), frame.width, frame.height};
  std::memcpy(source.pixels, frame.pixels, frame.Bytes());

  // The largest positions that still round into the frame. A NaN fails the comparison with them too.
  const double lastColumn = frame.width - 0.5, lastRow = frame.height - 0.5;
  for (int32_t y = 0; y < frame.height; ++y) {
    const double rowShift = amplitude * std::cos(y % period / amplitude);
    for (int32_t x = 0; x < frame.width; ++x) {
      const double column = std::abs(x - columnShifts[x] + rowShift);
      const double row = std::abs(y + rowShift - columnShifts[x]);
      if (column <= lastColumn && row <= lastRow) {
        CopyPixel(frame.Pixel(RoundPosition(column), RoundPosition(row)), source.Pixel(x, y));
      }
    }
  }
}

}  // namespace lumaveil

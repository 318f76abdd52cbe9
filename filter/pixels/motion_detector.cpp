#include "pixels/motion_detector.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "core/region.h"
#include "pixels/pixel_loops.h"

namespace lumaveil {
namespace {

int64_t SumBytes(const uint8_t* bytes, ptrdiff_t count) {
  constexpr ptrdiff_t kBlock = sizeof(__m128i);
  __m128i halves{};
  ptrdiff_t i = 0;
  for (; i + kBlock <= count; i += kBlock) halves += _mm_sad_epu8(px::load<__m128i>(bytes + i), __m128i{});
  int64_t sum = halves[0] + halves[1];
  for (; i < count; ++i) sum += bytes[i];
  return sum;
}

// map[i] = difference(pixel i of the reference, pixel i of the frame)
template <class Difference>
void MapPixelPairs(const uint8_t* reference, Frame frame, uint8_t* map, Difference difference) {
  RunPixelLoop([=] {
    for (ptrdiff_t i = 0; i < frame.PixelCount(); ++i) {
      map[i] = difference(reference + i * kPixelBytes, frame.pixels + i * kPixelBytes);
    }
  });
}

}  // namespace

void MotionDetector::DetectMotion(Frame frame, const MotionSettings& settings) {
  if (settings.gridChanged) motionGrid = {};
  if (!referenceFrame) return Start(frame);

  const int32_t level = BuildDifferenceMap(frame, settings);
  Report(frame.Size(), level, settings);
  UpdateReference(frame, settings.dropMovingFrames && level > settings.motionThreshold,
                  settings.compareInterval);
  if (settings.highlightEnabled) Highlight(frame, settings.highlightColor, settings.highlightThreshold);
}

// Makes both buffers or neither.
void MotionDetector::Start(Frame frame) {
  px::AlignedBlock<uint8_t> reference(frame.Bytes()), map(frame.PixelCount());
  if (!reference || !map) return;
  std::memcpy(reference.get(), frame.pixels, frame.Bytes());
  referenceFrame = std::move(reference);
  differenceMap = std::move(map);
}

// Returns the map's mean, the motion level.
int32_t MotionDetector::BuildDifferenceMap(Frame frame, const MotionSettings& settings) {
  if (settings.diffGrey || (settings.diffRed && settings.diffGreen && settings.diffBlue)) {
    MapPixelPairs(referenceFrame.get(), frame, differenceMap.get(), [](const uint8_t* a, const uint8_t* b) {
      return Distance(MeanOfChannels(a), MeanOfChannels(b));
    });
  } else {
    const auto chosenSum = [blue = MaskIf(settings.diffBlue), green = MaskIf(settings.diffGreen),
                            red = MaskIf(settings.diffRed)](const uint8_t* pixel) -> int16_t {
      return (pixel[kBlue] & blue) + (pixel[kGreen] & green) + (pixel[kRed] & red);
    };
    // Divides by three however many channels are chosen; hosts' thresholds rely on it.
    MapPixelPairs(referenceFrame.get(), frame, differenceMap.get(), [=](const uint8_t* a, const uint8_t* b) {
      return static_cast<uint16_t>(Distance(chosenSum(a), chosenSum(b))) / kPixelBytes;
    });
  }
  return static_cast<int32_t>(SumBytes(differenceMap.get(), frame.PixelCount()) / frame.PixelCount());
}

void MotionDetector::Report(PxSize frameSize, int32_t level, const MotionSettings& settings) {
  const PxSize gridSize{std::max(settings.gridColumns, 1), std::max(settings.gridRows, 1)};
  const int64_t cellCount = int64_t{gridSize.width} * gridSize.height;
  if (!motionGrid) motionGrid = px::AlignedBlock<uint8_t>(cellCount);
  if (!motionGrid || !settings.motionCallback) return;

  FillMotionGrid(frameSize, gridSize);
  settings.motionCallback(settings.motionContext, motionGrid.get(), static_cast<int32_t>(cellCount), level);
}

// The columns and rows that are left over belong to no cell.
void MotionDetector::FillMotionGrid(PxSize frameSize, PxSize gridSize) {
  const PxSize cell{frameSize.width / gridSize.width, frameSize.height / gridSize.height};
  uint8_t* mean = motionGrid.get();
  if (px::is_empty(cell)) {
    std::fill_n(mean, gridSize.width * gridSize.height, 0);
    return;
  }
  for (int32_t row = 0; row < gridSize.height; ++row) {
    for (int32_t column = 0; column < gridSize.width; ++column) {
      *mean++ =
          MotionCellMean({column * cell.width, row * cell.height, cell.width, cell.height}, frameSize.width);
    }
  }
}

int64_t MotionDetector::MotionCellMean(PxRect cell, int32_t frameWidth) const {
  int64_t sum = 0;
  for (ptrdiff_t y = cell.y; y < cell.y + cell.height; ++y) {
    sum += SumBytes(&differenceMap[y * frameWidth + cell.x], cell.width);
  }
  // Divides by one row more than the cell has; hosts' thresholds rely on it.
  return sum / (int64_t{cell.width} * (cell.height + 1));
}

// A dropped frame is replaced by the reference, but can still become the next reference.
void MotionDetector::UpdateReference(Frame frame, bool drop, int32_t compareInterval) {
  const bool refresh = compareCounter >= compareInterval;
  compareCounter = refresh ? 0 : compareCounter + 1;
  if (refresh && drop) {
    std::swap_ranges(frame.pixels, frame.pixels + frame.Bytes(), referenceFrame.get());
  } else if (refresh) {
    std::memcpy(referenceFrame.get(), frame.pixels, frame.Bytes());
  } else if (drop) {
    std::memcpy(frame.pixels, referenceFrame.get(), frame.Bytes());
  }
}

// A pixel that has changed keeps only the channel of the highlight's colour.
void MotionDetector::Highlight(Frame frame, int32_t color, int32_t threshold) const {
  if (threshold >= UINT8_MAX) return;
  const uint8_t leastMarked = std::max(threshold + 1, 0);
  const Channel shown = color == HIGHLIGHT_RED ? kRed : color == HIGHLIGHT_GREEN ? kGreen : kBlue;
  const std::array kept{MaskIf(shown == kBlue), MaskIf(shown == kGreen), MaskIf(shown == kRed)};
  RunPixelLoop([=, map = differenceMap.get()] {
    for (ptrdiff_t i = 0; i < frame.PixelCount(); ++i) {
      const uint8_t unchanged = MaskIf(map[i] < leastMarked);
      for (int channel = 0; channel < kPixelBytes; ++channel) {
        frame.pixels[i * kPixelBytes + channel] &= unchanged | kept[channel];
      }
    }
  });
}

}  // namespace lumaveil

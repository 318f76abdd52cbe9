// Motion detection: compares each frame with a reference frame, reports, and may drop or mark what moved.
#pragma once

#include <functional>

#include "core/memory.h"
#include "lumaveil.h"
#include "pixels/frame.h"

namespace lumaveil {

struct MotionSettings {
  std::function<std::remove_pointer_t<MotionCallback>> motionCallback = nullptr;
  void* motionContext = nullptr;
  int32_t highlightEnabled = 0;
  int32_t highlightColor = HIGHLIGHT_RED;
  int32_t highlightThreshold = 25;
  int32_t gridColumns = 8;
  int32_t gridRows = 8;
  bool gridChanged = false;  // Must be set whenever the grid's size is not that of the frame before.
  int32_t dropMovingFrames = 0;
  int32_t motionThreshold = 15;
  int32_t compareInterval = 5;
  int32_t diffRed = 0;
  int32_t diffGreen = 0;
  int32_t diffBlue = 0;
  int32_t diffGrey = 1;
};

// For frames of one size: another size needs a new object.
class MotionDetector {
 public:
  // The first frame only becomes the reference. Whatever the callback throws passes through.
  void DetectMotion(Frame frame, const MotionSettings& settings);

 private:
  void Start(Frame frame);
  int32_t BuildDifferenceMap(Frame frame, const MotionSettings& settings);
  void Report(PxSize frameSize, int32_t level, const MotionSettings& settings);
  void FillMotionGrid(PxSize frameSize, PxSize gridSize);
  int64_t MotionCellMean(PxRect cell, int32_t frameWidth) const;
  void UpdateReference(Frame frame, bool drop, int32_t compareInterval);
  void Highlight(Frame frame, int32_t color, int32_t threshold) const;

  px::AlignedBlock<uint8_t> referenceFrame;
  px::AlignedBlock<uint8_t> differenceMap;  // A byte for each pixel; present whenever referenceFrame is.
  px::AlignedBlock<uint8_t> motionGrid;
  int32_t compareCounter = 0;  // Frames since the reference was refreshed.
};

}  // namespace lumaveil

// The latest input frames, as they were before any stage ran.
#pragma once

#include <array>

#include "pixels/aligned_image.h"
#include "pixels/frame.h"

namespace lumaveil {

class FrameHistory {
 public:
  static constexpr int32_t kDepth = 3;

  // Makes a copy of the frame entry 0; all frames must have one size. Without memory the history stays empty.
  void Push(Frame frame);

  // Entry 0 is the current frame and entry 1 the one before it. Only entries below Count() hold a frame.
  const uint8_t* operator[](int32_t age) const { return images[age].Pixels(); }
  int32_t Step() const { return historyStep; }
  int32_t Count() const { return historyCount; }
  int64_t FramesSeen() const { return framesSeen; }

 private:
  bool Allocate(Frame frame);

  std::array<AlignedImage, kDepth> images;
  int32_t historyStep = 0;
  int32_t historyCount = 0;
  int64_t framesSeen = 0;
};

}  // namespace lumaveil

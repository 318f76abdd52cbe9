// Frames with their channels apart, for the filters that would otherwise mix them.
//
// Such an image is as large as the frame. Each of its rows holds the frame row's blue samples, then its green
// and then its red ones, so a channel is a plane with the image's step.
#pragma once

#include "pixels/frame_history.h"

namespace lumaveil {

inline uint8_t* PlaneOf(const AlignedImage& planes, int32_t width, Channel channel) {
  return planes.Pixels() + ptrdiff_t{width} * channel;
}

void JoinChannels(const AlignedImage& planes, Frame frame);

// One FrameHistory in that form.
class ChannelHistory {
 public:
  // Takes apart the frames that it lacks, which in a running effect is only the newest. False without memory,
  // or while the history is not full.
  bool CatchUp(const FrameHistory& history, PxSize size);

  const AlignedImage& operator[](int32_t age) const {
    return images[(framesSeen - 1 - age) % FrameHistory::kDepth];
  }

 private:
  std::array<AlignedImage, FrameHistory::kDepth> images;
  int64_t framesSeen = 0;
};

}  // namespace lumaveil

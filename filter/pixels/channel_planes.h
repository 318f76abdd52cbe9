// A frame with its channels apart, for the filters that would otherwise mix them.
//
// Such an image is as large as the frame. Each of its rows holds the frame row's blue samples, then its green
// and then its red ones, so a channel is a plane with the image's step.
#pragma once

#include "pixels/aligned_image.h"
#include "pixels/frame.h"

namespace lumaveil {

inline uint8_t* PlaneOf(const AlignedImage& planes, int32_t width, Channel channel) {
  return planes.Pixels() + ptrdiff_t{width} * channel;
}

void SplitChannels(const uint8_t* pixels, int32_t step, PxSize size, const AlignedImage& planes);
void JoinChannels(const AlignedImage& planes, Frame frame);

}  // namespace lumaveil

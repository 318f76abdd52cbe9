// The denoise and deinterlace effects. The temporal mean and the motion-adaptive deinterlacer filter each
// channel apart; the others take the frame as one plane of three samples to a pixel. Each leaves the frame as
// it is when it is too small, the history too short or memory lacking.
#pragma once

#include "lumaveil.h"
#include "pixels/stream_buffers.h"

namespace lumaveil {

void ApplyMotionBlockDenoise(Frame frame, StreamBuffers& buffers);

// These three replace the frame with what they make of the history, whatever earlier effects did to it. Those
// that need the next frame as well show the input one frame late.
void ApplyTemporalMeanDenoise(Frame frame, StreamBuffers& buffers, uint8_t threshold, uint8_t mode);
void ApplyEdgeBlockDenoise(Frame frame, StreamBuffers& buffers);
void ApplyMotionDeinterlace(Frame frame, StreamBuffers& buffers, DeinterlaceParams params);

void ApplyVerticalBlend(Frame frame, const AlignedImage& workImage, uint32_t centreWeight);
void ApplyDeinterlace(Frame frame, const AlignedImage& workImage, uint16_t threshold);

}  // namespace lumaveil

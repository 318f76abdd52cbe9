// Effects that enlarge a rectangle of the frame to fill it. Each takes any parameter value, and leaves the
// frame as it is when there is no such rectangle, or no memory.
#pragma once

#include "lumaveil.h"
#include "pixels/aligned_image.h"
#include "pixels/frame.h"

namespace lumaveil {

// The rectangle is moved from the centre by the shifts, but no further than the frame's edges.
void ApplyZoom(Frame frame, const AlignedImage& workImage, double zoomX, double zoomY, int32_t shiftX,
               int32_t shiftY);

// The rectangle moves evenly from `panStart` at `start` to `panEnd` at `stop`. Where it reaches past the
// right or bottom edge, the frame keeps its own pixels.
void ApplyPan(Frame frame, const AlignedImage& workImage, EffectRect panStart, EffectRect panEnd,
              int32_t start, int32_t stop, int32_t now);

}  // namespace lumaveil

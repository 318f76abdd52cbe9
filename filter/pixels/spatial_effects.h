// Effects that move pixels or mix neighbours. Each takes any parameter value.
#pragma once

#include "pixels/aligned_image.h"
#include "pixels/frame.h"

namespace lumaveil {

// `axis` is PX_MIRROR_ROWS or PX_MIRROR_COLUMNS.
inline void Flip(Frame frame, int32_t axis) {
  px_mirror_u8c3_inplace(frame.pixels, frame.Step(), frame.Size(), axis);
}

// Each pixel becomes the mean of itself and the second one to its right.
void ApplyHorizontalBlur(Frame frame);

// The other half becomes the reflection of the one named.
void MirrorLeftHalf(Frame frame);
void MirrorTopHalf(Frame frame);

// Each block of `size` by `size` pixels takes the colour of its top-left one.
void ApplyMosaic(Frame frame, int32_t size);

// Even columns move up by height / divisor rows, and odd columns down.
void ApplyColumnSplit(Frame frame, int32_t divisor);

// Moves each pixel by a sine of its column and a cosine of its row; a pixel that none lands on stays.
// `columnShifts` is scratch space, one for each column.
void ApplyWave(Frame frame, const AlignedImage& workImage, double* columnShifts, double amplitude,
               int32_t period);

}  // namespace lumaveil

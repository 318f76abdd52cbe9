// The chroma key: the more one channel dominates a pixel, the more of a background shows in its place.
#pragma once

#include "lumaveil.h"
#include "pixels/frame.h"

namespace lumaveil {

// `background` has the frame's size and layout. `keyChannel` is a KeyChannel.
void KeyFrame(Frame frame, const uint8_t* background, int32_t keyChannel);

}  // namespace lumaveil

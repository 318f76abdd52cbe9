// What the example asks the filter to do to the picture.
#pragma once

#include "lumaveil.h"

// A zoom, a slow pan, a fade-in and some grading, with a title, a clock and a logo on top. They are laid out
// for a frame of 854 x 480 and scaled to fit any other; the logo is drawn at its own size, 72 pixels square
// at that scale. The frame that starts at `shownAt` (in units of 100 ns) shows the whole scene, half way
// through the pan: from one second on, the fade takes 500 ms and the pan 2 s, and a shorter clip has them
// shortened in proportion.
void AddEffects(IZQEffects45* effects, SIZE frame, int64_t shownAt, const wchar_t* logoFile);

// Shows the picture wherever the video is green.
void ReplaceGreenScreen(IZQChromaKey* chromaKey, const wchar_t* backgroundFile);

// What the example asks the filter to do to the picture.
#pragma once

#include "lumaveil.h"

// A zoom, a slow pan, a fade-in and some grading, with a title, a clock and a logo on top.
void AddEffects(IZQEffects45* effects, SIZE frame, const wchar_t* logoFile);

// Shows the picture wherever the video is green.
void ReplaceGreenScreen(IZQChromaKey* chromaKey, const wchar_t* backgroundFile);

// Effects that change each pixel by its own colour alone. Each takes any parameter value.
#pragma once

#include "pixels/aligned_image.h"
#include "pixels/frame.h"

namespace lumaveil {

// The other two channels become 0.
void KeepBlue(Frame frame);
void KeepGreen(Frame frame);
void KeepRed(Frame frame);

// The channel becomes 255 strictly between the bounds' low bytes, and 0 elsewhere.
void ThresholdBlue(Frame frame, int32_t low, int32_t high);
void ThresholdGreen(Frame frame, int32_t low, int32_t high);
void ThresholdRed(Frame frame, int32_t low, int32_t high);

// The same, and the other two channels become 0.
void ThresholdBlueOnly(Frame frame, int32_t low, int32_t high);
void ThresholdGreenOnly(Frame frame, int32_t low, int32_t high);
void ThresholdRedOnly(Frame frame, int32_t low, int32_t high);

void InvertColors(Frame frame);

// Toward black or white: not at all for 0 or less, all the way for 255 or more.
void ApplyDarkness(Frame frame, int32_t level);
void ApplyLightness(Frame frame, int32_t amount);

// An amount of 0 changes nothing.
void ApplyChannelShift(Frame frame, int32_t amount);
void ApplyContrast(Frame frame, int32_t amount);
void ApplySolarize(Frame frame, int32_t amount);
void ApplyPosterize(Frame frame, int32_t amount);

// 0 gives grey, and 255 changes nothing.
void ApplySaturation(Frame frame, int32_t amount);

void ApplyGrayscale(Frame frame, const AlignedImage& workImage);

// Darkens by how far `now` lies between `start` and `stop`, all in milliseconds.
void ApplyFade(Frame frame, int32_t start, int32_t stop, int32_t now, bool fadeIn);

}  // namespace lumaveil

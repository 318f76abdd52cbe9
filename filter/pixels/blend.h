// Lays packed pictures over the frame. A picture may lie anywhere: only what falls on the frame is drawn.
#pragma once

#include "pixels/packed_picture.h"

namespace lumaveil {

// Each byte c of the frame becomes c + (((s - c) * a) >> 8), with s the source's byte and a its pixel's
// alpha less `transparency`, at least 0. The shift divides by 256, so opaque white over black gives 254.
void BlendBgraOverFrame(const uint8_t* source, PxSize size, Frame frame, int32_t x, int32_t y,
                        uint8_t transparency = 0);

// The same for B, G, R pixels, with one weight in place of the alpha.
void BlendRgbOverFrame(const uint8_t* source, PxSize size, Frame frame, int32_t x, int32_t y, uint8_t weight);

// Blends either kind of picture, or copies one that is opaque. `transparency` is limited to 0..255.
void DrawOverFrame(const PackedPicture& picture, Frame frame, int32_t x, int32_t y, int32_t transparency = 0);

// Subtracts `amount`, which may be negative, from each alpha of B, G, R, A pixels, staying within 0..255.
void LowerAlpha(uint8_t* pixels, PxSize size, int32_t amount);

// Copies all but the last `cutRight` columns and `cutBottom` rows into packed rows of the smaller width.
void CropPackedRgb(const uint8_t* source, PxSize size, uint8_t* destination, int32_t cutRight,
                   int32_t cutBottom);
void CropPackedBgra(const uint8_t* source, PxSize size, uint8_t* destination, int32_t cutRight,
                    int32_t cutBottom);

}  // namespace lumaveil

// Renders a text record: its background, its shape and its lettering, turned and flipped.
#pragma once

#include <string>

#include "lumaveil.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

struct RenderedText {
  PackedPicture picture;  // B, G, R, A pixels, no more than the frame has; false if they could not be made.
  int32_t x = 0;          // Their place on the frame.
  int32_t y = 0;
};

RenderedText RenderTextCanvas(const TextSettings& settings, const std::wstring& string, PxSize frameSize);

}  // namespace lumaveil

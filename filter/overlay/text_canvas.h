// Renders a text record: its background, its shape and its lettering, turned and flipped.
#pragma once

#include <string>

#include "lumaveil.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

// B, G, R, A pixels of the size of the record's box, or without one of the frame; false if they could not be
// made.
PackedPicture RenderTextCanvas(const TextSettings& settings, const std::wstring& string, PxSize frameSize);

}  // namespace lumaveil

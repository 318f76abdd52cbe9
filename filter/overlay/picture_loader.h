// Decodes pictures and scales them for the frame.
#pragma once

#include "lumaveil.h"
#include "overlay/picture_reading.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

// A picture record's file or bitmap, keyed and placed as the record says; false if it cannot be loaded.
Loaded<PackedPicture> LoadOverlayPicture(const EffectRecord& record, PxSize frameSize);

// The file stretched to B, G, R pixels of the frame's size; false if it cannot be loaded.
Loaded<PackedPicture> LoadKeyBackground(const wchar_t* fileName, PxSize frameSize);

}  // namespace lumaveil

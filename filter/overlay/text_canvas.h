// Renders a text record: its background, its shape and its lettering, turned and flipped.
#pragma once

#include <string>

#include "lumaveil.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

struct RenderedText {
  PackedPicture picture;  // B, G, R, A pixels, no more than the frame has.
  int32_t x = 0;          // Their place on the frame.
  int32_t y = 0;
};

// Keeps its memory from one text to the next, which shows no trace of the last.
class TextCanvas {
 public:
  // Reuses the result's memory too. False, and the result is of no use, if the record has no canvas or memory
  // ran out.
  bool Render(const TextSettings& settings, const std::wstring& string, PxSize frameSize,
              RenderedText& result);

 private:
  PackedPicture pixels;
};

}  // namespace lumaveil

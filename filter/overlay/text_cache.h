// The text overlay: each record is rendered once and blended over every frame.
#pragma once

#include <array>
#include <string>

#include "lumaveil.h"
#include "overlay/text_canvas.h"

namespace lumaveil {

// One rendering for each effect id, valid for one record and one frame size.
class TextCache {
 public:
  // Renders the text if the id has no rendering, and a clock also when its string has changed.
  void Draw(int32_t id, Frame frame, const TextSettings& settings);

  bool IsValid(int32_t id) const { return entries[id].valid; }

  // The next rendering will use the memory of this one.
  void Invalidate(int32_t id) { entries[id].valid = false; }

  // These give the memory back.
  void Release(int32_t id) { entries[id] = {}; }
  void Clear() { *this = {}; }

 private:
  struct Entry {
    RenderedText text;
    std::wstring clockString;
    bool valid = false;
  };

  TextCanvas canvas;
  std::array<Entry, kEffectSlotCount> entries;
};

}  // namespace lumaveil

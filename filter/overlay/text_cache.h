// The text overlay: each record is rendered once and blended over every frame.
#pragma once

#include <array>

#include "lumaveil.h"
#include "overlay/text_canvas.h"

namespace lumaveil {

// One rendering for each effect id, valid for one record and one frame size.
class TextCache {
 public:
  // Renders the text if the id has no rendering, and a clock every time.
  void Draw(int32_t id, Frame frame, const TextSettings& settings);

  bool IsValid(int32_t id) const { return static_cast<bool>(entries[id].picture); }
  void Invalidate(int32_t id) { entries[id] = {}; }
  void Clear() { entries = {}; }

 private:
  std::array<RenderedText, kEffectSlotCount> entries;
};

}  // namespace lumaveil

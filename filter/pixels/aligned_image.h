// An image that the library allocated, and its owner.
#pragma once

#include <memory>

#include "px.h"

namespace lumaveil {

// Rows start at multiples of 32 bytes and are uninitialised. False when it is empty or memory ran out.
class AlignedImage {
 public:
  AlignedImage() = default;
  explicit AlignedImage(PxSize size, decltype(px_alloc_u8c3)& allocate = px_alloc_u8c3) {
    pixels.reset(allocate(size.width, size.height, &step));
  }

  explicit operator bool() const { return pixels != nullptr; }
  uint8_t* Pixels() const { return pixels.get(); }
  int32_t Step() const { return step; }

 private:
  struct Free {
    void operator()(uint8_t* block) const { px_free(block); }
  };

  std::unique_ptr<uint8_t, Free> pixels;
  int32_t step = 0;
};

}  // namespace lumaveil

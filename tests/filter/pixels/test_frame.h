// Frames in guarded memory.
#pragma once

#include "pixels/frame.h"
#include "support/image.h"

namespace lumaveil::test {

using Bytes = std::vector<uint8_t>;
using px::test::Random;

class TestFrame : public px::test::Image<uint8_t> {
 public:
  // Of random pixels.
  TestFrame(PxSize size, Random& random) : Image(size, kPixelBytes) { randomize(random); }

  // `bytes` is repeated until the frame is full.
  TestFrame(PxSize size, const Bytes& bytes) : Image(size, kPixelBytes) {
    fill([&](int i, int y) { return bytes[(y * row_samples() + i) % bytes.size()]; });
  }

  operator Frame() const { return {data(), size().width, size().height}; }
};

}  // namespace lumaveil::test

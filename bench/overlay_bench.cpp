// What a cached overlay and the chroma key cost for each 1920 x 1080 frame.
#include <algorithm>
#include <array>
#include <memory>

#include "pixels/blend.h"
#include "pixels/chroma_key.h"
#include "support/comparison.h"

namespace px::bench {
namespace {

using namespace lumaveil;

const Picture video(kFullHd, 3), rgb(kFullHd, 3), bgra(kFullHd, 4);
const Frame frame{video.data(), kFullHd.width, kFullHd.height};

// The alphas are random, so no row is skipped as transparent.
Work blend_bgra(uint8_t transparency) {
  return [=] { BlendBgraOverFrame(bgra.data(), kFullHd, frame, 0, 0, transparency); };
}

void blend_rgb() { BlendRgbOverFrame(rgb.data(), kFullHd, frame, 0, 0, 128); }

// The left half of each row is `screen` and the right half is noise, a sixth of which lies on the soft edge.
// Keying uses the screen up, so the time includes a copy that restores it.
Work chroma_key(std::array<uint8_t, 3> screen) {
  const auto scene = std::make_shared<Picture>(kFullHd, 3);
  for (size_t i = 0; i < scene->bytes(); ++i) {
    if (i % scene->step() < scene->step() / 2u) scene->data()[i] = screen[i % 3];
  }
  return [scene] {
    std::copy_n(scene->data(), scene->bytes(), frame.pixels);
    KeyFrame(frame, rgb.data(), 1);
  };
}

const Comparisons kRows{
    {{"overlay with alpha", blend_bgra(0)}, frame_memcpy(), 15},
    {{"overlay with alpha and transparency", blend_bgra(100)}, frame_memcpy(), 15},
    {{"overlay with transparency", blend_rgb}, frame_memcpy(), 15},
    {{"chroma key, half green", chroma_key({20, 230, 30})}, frame_memcpy(), 30},
    {{"chroma key, half soft edge", chroma_key({100, 140, 100})}, frame_memcpy()},
};

}  // namespace
}  // namespace px::bench

// The denoise and deinterlace effects on a 1920 x 1080 frame. The denoisers' work depends on the picture, so
// two of them run both on a noisy moving scene and on random bytes.
#include <random>

#include "pixels/video_effects.h"
#include "support/comparison.h"

namespace lumaveil {
namespace {

using namespace px::bench;

// Flat squares, small enough for every block to be at or beside an edge.
void DrawScene(Frame frame, int time) {
  constexpr int kSquare = 14, kSpeed = 3;
  std::minstd_rand noise(time + 1);
  for (int y = 0; y < frame.height; ++y) {
    for (int i = 0; i < frame.Step(); ++i) {
      const int square = (i / kPixelBytes + kSpeed * time) / kSquare + y / kSquare;
      frame.Row(y)[i] = static_cast<uint8_t>(40 + square % 4 * 50 + noise() % 7);
    }
  }
}

void DrawNoise(Frame frame, int time) {
  std::mt19937 noise(time);
  for (ptrdiff_t i = 0; i < frame.Bytes(); ++i) frame.pixels[i] = static_cast<uint8_t>(noise());
}

struct Clip {
  explicit Clip(void (&draw)(Frame, int)) {
    for (int time = 0; time < FrameHistory::kDepth; ++time) {
      draw(frame, time);
      history.Push(frame);
    }
  }

  Picture picture{kFullHd, kPixelBytes};
  Frame frame{picture.data(), kFullHd.width, kFullHd.height};
  FrameHistory history;
  AlignedImage workImage{kFullHd};
};

template <auto& Draw>
const Clip& ClipOf() {
  static const Clip clip(Draw);
  return clip;
}

// Starts from the input again, as smoothing a smoothed frame is less work. The copy counts against the
// effect.
void MotionBlocks(const Clip& clip) {
  px_copy_u8c3(clip.history[0], clip.history.Step(), clip.frame.pixels, clip.frame.Step(), kFullHd);
  ApplyMotionBlockDenoise(clip.frame, clip.history, clip.workImage);
}

void TemporalMean(const Clip& clip) {
  ApplyTemporalMeanDenoise(clip.frame, clip.history, clip.workImage, 20, PX_TMEAN_BOTH_WINDOWS);
}
void EdgeBlocks(const Clip& clip) { ApplyEdgeBlockDenoise(clip.frame, clip.history); }
void MotionAdaptive(const Clip& clip) {
  ApplyMotionDeinterlace(clip.frame, clip.history, clip.workImage, {10, 40, 0.0, 1.0});
}
void VerticalBlend(const Clip& clip) { ApplyVerticalBlend(clip.frame, clip.workImage, 128); }
void SevenRows(const Clip& clip) { ApplyDeinterlace(clip.frame, clip.workImage, 100); }

template <auto& Draw>
Comparison Row(const std::string& name, void (&effect)(const Clip&), double target) {
  return {{name, [&effect] { effect(ClipOf<Draw>()); }}, frame_memcpy(), target};
}

const Comparisons kRows{
    Row<DrawScene>("denoise: motion blocks, scene", MotionBlocks, 130),
    Row<DrawNoise>("denoise: motion blocks, noise", MotionBlocks, 130),
    Row<DrawScene>("denoise: temporal mean", TemporalMean, 130),
    Row<DrawScene>("denoise: edge blocks, scene", EdgeBlocks, 130),
    Row<DrawNoise>("denoise: edge blocks, noise", EdgeBlocks, 130),
    Row<DrawScene>("deinterlace: motion-adaptive", MotionAdaptive, 50),
    Row<DrawScene>("deinterlace: vertical blend", VerticalBlend, 15),
    Row<DrawScene>("deinterlace: seven rows", SevenRows, 15),
};

}  // namespace
}  // namespace lumaveil

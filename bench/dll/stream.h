// Colour video through the built DLL, one timed frame at a time.
#pragma once

#include "filter/dll/test_graph.h"
#include "pixels/sample_layout.h"
#include "support/comparison.h"

namespace lumaveil::bench {

// What the frames show. No two in a row are alike.
enum class Content {
  kScene,        // Moving coloured squares with noise, small enough for every block of a denoiser to be at or
                 // beside an edge.
  kNoise,        // Random bytes.
  kGreenScreen,  // The same, with a green left half.
  kSoftScreen,   // The same, with a left half that lies on the chroma key's soft edge.
  kFlicker,      // Faint grey stripes that flicker, made to send every edge block to its medians.
};

inline constexpr BitmapSize kBottomUp{px::bench::kFullHd.width, px::bench::kFullHd.height};

class Stream {
 public:
  Stream(Content content, BitmapSize size);

  // Writes the next frame into the source's buffer, as a camera would.
  void Capture();
  // One `Receive`, to a sink that ignores the frame.
  void Deliver();

  test::TestGraph graph;

 private:
  std::vector<test::Bytes> frames;
  size_t captured = 0;
  ComPtr<IMediaSample> sample;
};

}  // namespace lumaveil::bench

/*
 * Converts between interleaved pixels and rows that hold the three channels side by side.
 * ChannelHistory keeps a ring of such images in step with a FrameHistory; its images are ready to
 * read once CatchUp has returned true.
 */
#include "pixels/channel_planes.h"

#include "pixels/pixel_loops.h"

namespace lumaveil {
namespace {

// With a width of 640, the green byte of pixel 5 moves from offset 16 to offset 645 of its row.
void SplitChannels(const uint8_t* pixels, int32_t step, PxSize size, const AlignedImage& planes) {
  for (ptrdiff_t y = 0; y < size.height; ++y) {
    RunPixelLoop(
        [from = pixels + y * step, to = planes.Pixels() + y * planes.Step(), width = ptrdiff_t{size.width}] {
          LUMAVEIL_INDEPENDENT_ITERATIONS
          for (ptrdiff_t x = 0; x < width; ++x) {
            for (int c = 0; c < kPixelBytes; ++c) to[c * width + x] = from[x * kPixelBytes + c];
          }
        });
  }
}

}  // namespace

bool ChannelHistory::CatchUp(const FrameHistory& history, PxSize size) {
  for (AlignedImage& image : images) {
    // An image is allocated once and then kept, so later calls must pass the same size.
    if (!image) image = AlignedImage(size);
    if (!image) return false;
  }
  // framesSeen is not advanced here, so frames that arrive while the history fills still count as
  // lacking later.
  if (history.Count() < FrameHistory::kDepth) return false;
  const int64_t lacking = std::min<int64_t>(history.FramesSeen() - framesSeen, FrameHistory::kDepth);
  // Must come before the loop, since operator[] derives each age's slot from framesSeen.
  framesSeen = history.FramesSeen();
  for (int32_t age = 0; age < lacking; ++age) SplitChannels(history[age], history.Step(), size, (*this)[age]);
  return true;
}

void JoinChannels(const AlignedImage& planes, Frame frame) {
  for (ptrdiff_t y = 0; y < frame.height; ++y) {
    RunPixelLoop(
        [from = planes.Pixels() + y * planes.Step(), to = frame.Row(y), width = ptrdiff_t{frame.width}] {
          LUMAVEIL_INDEPENDENT_ITERATIONS
          for (ptrdiff_t x = 0; x < width; ++x) {
            for (int c = 0; c < kPixelBytes; ++c) to[x * kPixelBytes + c] = from[c * width + x];
          }
        });
  }
}

}  // namespace lumaveil

#include "pixels/frame_history.h"

#include <algorithm>

namespace lumaveil {

void FrameHistory::Push(Frame frame) {
  if (!images[0] && !Allocate(frame)) return;

  // The oldest image becomes the newest, so one copy shifts all three.
  std::rotate(images.begin(), images.end() - 1, images.end());
  px_copy_u8c3(frame.pixels, frame.Step(), images[0].Pixels(), historyStep, frame.Size());
  historyCount = std::min(historyCount + 1, kDepth);
  ++framesSeen;
}

// All images or none.
bool FrameHistory::Allocate(Frame frame) {
  std::array<AlignedImage, kDepth> made;
  for (AlignedImage& image : made) {
    image = AlignedImage(frame.Size());
    if (!image) return false;
    px_set_u8c1(0, image.Pixels(), image.Step(), {frame.Step(), frame.height});
  }
  images = std::move(made);
  historyStep = images[0].Step();
  return true;
}

}  // namespace lumaveil

#include "pixels/stream_buffers.h"

#include <algorithm>

namespace lumaveil {

void StreamBuffers::Admit(Frame frame) {
  if (!rgb32Buffer) {
    const ptrdiff_t bytes = frame.PixelCount() * kRgb32PixelBytes;
    rgb32Buffer = px::AlignedBlock<uint8_t>(bytes);
    if (rgb32Buffer) std::fill_n(rgb32Buffer.get(), bytes, 0);
  }
  history.Push(frame);
  if (!workColumns) workColumns = px::AlignedBlock<double>(frame.width);
  if (workColumns && !workImage) workImage = AlignedImage(frame.Size());
}

}  // namespace lumaveil

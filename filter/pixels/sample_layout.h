// From the rows of an RGB24 media sample, which may be padded and bottom-up, to a Frame and back.
#pragma once

#include <optional>

#include "pixels/frame.h"

namespace lumaveil {

struct SampleLayout {
  PxSize size;
  int32_t stride;  // Bytes from one row to the next.
  bool bottomUp;
};

// The width and height of a bitmap header: either may be negative, and a positive height means bottom-up.
struct BitmapSize {
  int32_t biWidth;
  int32_t biHeight;
};

// How large a buffer must be for samples whose media type gives this size, or 0 for none.
int32_t BufferBytesFor(BitmapSize bitmap, int32_t declaredSampleBytes);

// Whether a buffer is that large, and holds a whole picture.
bool BufferHolds(int32_t bufferBytes, BitmapSize bitmap, int32_t declaredSampleBytes);

// Nothing if the picture is empty, too large to process, or larger than the sample.
std::optional<SampleLayout> FindSampleLayout(BitmapSize bitmap, int32_t sampleBytes);

// Turns a frame upside down for as long as it lives, if asked to.
class ScopedFlip {
 public:
  ScopedFlip(Frame target, bool flip);
  ScopedFlip(const ScopedFlip&) = delete;
  ScopedFlip& operator=(const ScopedFlip&) = delete;
  ~ScopedFlip();

 private:
  Frame frame;
  bool flipped;
};

// Makes a Frame of a sample's bytes, in place, for as long as it lives. Packing the rows overwrites their
// padding, which is restored from `original`: the sample that this one is a copy of.
class ScopedFrame {
 public:
  ScopedFrame(uint8_t* sample, const uint8_t* original, const SampleLayout& layout);
  ScopedFrame(const ScopedFrame&) = delete;
  ScopedFrame& operator=(const ScopedFrame&) = delete;
  ~ScopedFrame();

  Frame View() const { return frame; }

 private:
  Frame frame;
  const uint8_t* paddingSource;
  ptrdiff_t stride;
  std::optional<ScopedFlip> flip;
};

}  // namespace lumaveil

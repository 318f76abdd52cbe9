// Pictures that are prepared once and laid over many frames.
#pragma once

#include "core/memory.h"
#include "pixels/frame.h"

namespace lumaveil {

// Owns top-down rows with nothing between them, of B, G, R or of B, G, R, A pixels.
class PackedPicture {
 public:
  PackedPicture() = default;

  // Uninitialised. False when the size is empty or too large, or memory ran out.
  PackedPicture(PxSize pictureSize, int bytesPerPixel) { Remake(pictureSize, bytesPerPixel); }

  // Becomes such a new picture, in the memory that it has if that is enough: on Windows a large block is
  // dear to allocate again.
  void Remake(PxSize pictureSize, int bytesPerPixel) {
    const int32_t bytes = ByteCount(pictureSize, bytesPerPixel);
    if (!pixels || bytes == 0 || bytes > capacity) {
      pixels = px::AlignedBlock<uint8_t>(bytes);
      capacity = bytes;
    }
    size = pictureSize;
    pixelBytes = bytesPerPixel;
  }

  // 0 for a size that is empty or whose bytes an int32 cannot count.
  static int32_t ByteCount(PxSize size, int pixelBytes) {
    if (size.width <= 0 || size.height <= 0) return 0;
    const int64_t pixelCount = int64_t{size.width} * size.height;
    return pixelCount <= INT32_MAX / pixelBytes ? static_cast<int32_t>(pixelCount * pixelBytes) : 0;
  }

  explicit operator bool() const { return static_cast<bool>(pixels); }
  uint8_t* Pixels() const { return pixels.get(); }
  uint8_t* Pixel(ptrdiff_t x, ptrdiff_t y) const { return Pixels() + y * Step() + x * pixelBytes; }
  PxSize Size() const { return size; }
  int32_t Step() const { return size.width * pixelBytes; }
  bool HasAlpha() const { return pixelBytes == kRgb32PixelBytes; }

 private:
  px::AlignedBlock<uint8_t> pixels;
  int32_t capacity = 0;  // In bytes.
  PxSize size{};
  int pixelBytes = 0;
};

}  // namespace lumaveil

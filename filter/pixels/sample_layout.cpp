#include "pixels/sample_layout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/memory.h"
#include "core/region.h"
#include "pixels/spatial_effects.h"

namespace lumaveil {
namespace {

constexpr int kBitmapRowAlignment = 4;

// Unsigned, because the largest header's products need all 64 bits.
struct Extent {
  explicit Extent(BitmapSize bitmap)
      : width(std::abs(int64_t{bitmap.biWidth})), height(std::abs(int64_t{bitmap.biHeight})) {}

  uint64_t Stride(int alignment) const { return px::round_up(width * kPixelBytes, alignment); }
  uint64_t Bytes(int alignment = 1) const { return Stride(alignment) * height; }

  uint64_t width;
  uint64_t height;
};

bool Holds(int32_t capacity, uint64_t bytes) { return bytes <= static_cast<uint64_t>(std::max(capacity, 0)); }

}  // namespace

int32_t BufferBytesFor(BitmapSize bitmap, int32_t declaredSampleBytes) {
  const Extent extent(bitmap);
  const uint64_t padded = extent.Bytes(kBitmapRowAlignment);
  if (Holds(declaredSampleBytes, extent.Bytes()) || !Holds(INT32_MAX, padded)) return declaredSampleBytes;
  return static_cast<int32_t>(padded);
}

bool BufferHolds(int32_t bufferBytes, BitmapSize bitmap, int32_t declaredSampleBytes) {
  return bufferBytes >= BufferBytesFor(bitmap, declaredSampleBytes) &&
         Holds(bufferBytes, Extent(bitmap).Bytes());
}

std::optional<SampleLayout> FindSampleLayout(BitmapSize bitmap, int32_t sampleBytes) {
  const Extent extent(bitmap);
  if (extent.Bytes() == 0 || !Holds(sampleBytes, extent.Bytes())) return std::nullopt;
  const bool buffersFit = Holds(INT32_MAX, extent.width * extent.height * kRgb32PixelBytes) &&
                          Holds(INT32_MAX, extent.Bytes(px::PX_IMAGE_ROW_ALIGN));
  if (!buffersFit) return std::nullopt;

  // Rows should be padded, but some sources pack them.
  const bool padded = Holds(sampleBytes, extent.Bytes(kBitmapRowAlignment));
  return SampleLayout{.size = {static_cast<int32_t>(extent.width), static_cast<int32_t>(extent.height)},
                      .stride = static_cast<int32_t>(extent.Stride(padded ? kBitmapRowAlignment : 1)),
                      .bottomUp = bitmap.biHeight > 0};
}

ScopedFlip::ScopedFlip(Frame target, bool flip) : frame(target), flipped(flip) {
  if (flipped) Flip(frame, PX_MIRROR_ROWS);
}

ScopedFlip::~ScopedFlip() {
  if (flipped) Flip(frame, PX_MIRROR_ROWS);
}

ScopedFrame::ScopedFrame(uint8_t* sample, const uint8_t* original, const SampleLayout& layout)
    : frame{sample, layout.size.width, layout.size.height}, paddingSource(original), stride(layout.stride) {
  if (stride != frame.Step()) {
    for (int32_t y = 1; y < frame.height; ++y) std::memmove(frame.Row(y), sample + y * stride, frame.Step());
  }
  flip.emplace(frame, layout.bottomUp);
}

ScopedFrame::~ScopedFrame() {
  flip.reset();
  if (stride == frame.Step()) return;
  for (int32_t y = frame.height - 1; y >= 0; --y) {
    const ptrdiff_t row = y * stride, padding = row + frame.Step();
    std::memmove(frame.pixels + row, frame.Row(y), frame.Step());
    std::memmove(frame.pixels + padding, paddingSource + padding, stride - frame.Step());
  }
}

}  // namespace lumaveil

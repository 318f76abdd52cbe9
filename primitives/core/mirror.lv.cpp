// The mirror exchanges bytes from both ends, so it reads and writes each byte once and needs no buffer.
#include "core/mirror.h"

#include "core/blocks.h"
#include "core/rearrange.h"

namespace px::PX_LEVEL {
namespace {

// Checks the arguments once, then mirrors by exchanging whole rows or by exchanging pixels from
// the two ends inward. A mirror of both axes is a single pass, in which each row trades reversed
// pixels with its partner from the other end. The two kernels check nothing and rely on the entry
// for that.
constexpr int64_t kPixelBytes = 3;

template <class T>
PX_INLINE void exchange(uint8_t* a, uint8_t* b) {
  const T from_a = load<T>(a);
  store(a, load<T>(b));
  store(b, from_a);
}

PX_INLINE Bytes<3> load_reversed(const uint8_t* pixels) {
  // Byte 0 comes from 45, byte 1 from 46 and byte 3 from 42: the pixels change places, but the
  // channels within each keep their order.
  return rearrange<3>(load_bytes<3>(pixels), [](int i) { return (15 - i / 3) * 3 + i % 3; });
}

// Exchanges the pixels that start at `left` with those that end at `right`, outermost first.
void exchange_reversed(uint8_t* left, uint8_t* right, int64_t pixels) {
  if constexpr (kHasByteShuffle) {
    for (; pixels >= 16; pixels -= 16, left += sizeof(Bytes<3>)) {
      right -= sizeof(Bytes<3>);
      const Bytes<3> from_left = load_reversed(left);
      store_bytes(left, load_reversed(right));
      store_bytes(right, from_left);
    }
  }
  for (; pixels > 0; --pixels, left += kPixelBytes) {
    right -= kPixelBytes;
    exchange<uint16_t>(left, right);
    exchange<uint8_t>(left + 2, right + 2);
  }
}

}  // namespace

void mov_swap_rows(uint8_t* data, int32_t step, int64_t row_bytes, int32_t rows) {
  const Rows image{data, step};
  for (int32_t y = 0; y < rows / 2; ++y) {
    for_each_block<kWideBytes>(
        row_bytes, [](uint8_t* top, uint8_t* bottom) { exchange<Wide<uint8_t>>(top, bottom); },
        track<1>(image[y]), track<1>(image[rows - 1 - y]));
  }
}

void mov_reverse_pixels_c3(uint8_t* data, int32_t step, int32_t width, int32_t height, int32_t point_mirror) {
  const Rows image{data, step};
  for (int32_t y = 0; y < height; ++y) {
    const int32_t partner = point_mirror ? height - 1 - y : y;
    if (partner < y) break;
    // With 5 rows, 0 pairs with 4 and 1 with 3. Row 2 is its own partner and stops at half its
    // width, as going on would swap its pixels back; the middle pixel of an odd width stays put.
    exchange_reversed(image[y], image[partner] + width * kPixelBytes, partner == y ? width / 2 : width);
  }
}

PxStatus mirror_u8c3_inplace(uint8_t* src_dst, int32_t step, PxSize size, int32_t axis) {
  if (const PxStatus status = check_region(size, src_dst)) return status;
  if (axis < PX_MIRROR_ROWS || axis > PX_MIRROR_BOTH) return PX_ERR_MIRROR_AXIS;
  // Each direction that is reversed needs at least two lines: a single row of 5 pixels passes for
  // PX_MIRROR_COLUMNS only.
  if (axis != PX_MIRROR_COLUMNS && size.height < 2) return PX_ERR_SIZE;
  if (axis != PX_MIRROR_ROWS && size.width < 2) return PX_ERR_SIZE;

  if (axis == PX_MIRROR_ROWS) {
    mov_swap_rows(src_dst, step, size.width * kPixelBytes, size.height);
  } else {
    mov_reverse_pixels_c3(src_dst, step, size.width, size.height, axis == PX_MIRROR_BOTH);
  }
  return PX_OK;
}

}  // namespace px::PX_LEVEL

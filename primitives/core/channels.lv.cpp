// Every channel move is one loop, told which source byte each byte of a destination pixel takes.
#include "core/channels.h"

#include "core/blocks.h"
#include "core/rearrange.h"

namespace px::PX_LEVEL {
namespace {

// The first `CopiedBytes` of a destination pixel repeat the bytes of the source pixel; the others stay.
template <int SrcBytes, int DstBytes, int CopiedBytes>
struct Move {
  static constexpr int kBlockPixels = 16;

  static constexpr int source_of(int byte) {
    const int within = byte % DstBytes;
    return within < CopiedBytes ? byte / DstBytes * SrcBytes + within % SrcBytes : -1;
  }

  PX_INLINE static void block(const uint8_t* src, uint8_t* dst) {
    Bytes<DstBytes> moved =
        rearrange<DstBytes>(load_bytes<SrcBytes>(src), [](int i) { return source_of(i); });
    if constexpr (CopiedBytes < DstBytes) {
      static_assert(sizeof(U8x16) % DstBytes == 0);
      constexpr U8x16 kKept = make_vector<U8x16>([](int i) { return source_of(i) < 0 ? 0xff : 0; });
      const Bytes<DstBytes> old = load_bytes<DstBytes>(dst);
      for (int i = 0; i < DstBytes; ++i) moved[i] |= old[i] & kKept;
    }
    store_bytes(dst, moved);
  }

  static void run(const uint8_t* src, uint8_t* dst, int64_t pixels) {
    if constexpr (kHasByteShuffle) {
      for_each_block<kBlockPixels>(
          pixels, [](const uint8_t* from, uint8_t* to) { block(from, to); }, track<SrcBytes>(src),
          track<DstBytes>(dst));
    } else {
      for (; pixels > 0; --pixels, src += SrcBytes, dst += DstBytes) {
        for (int i = 0; i < CopiedBytes; ++i) dst[i] = src[source_of(i)];
      }
    }
  }

  static void rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, PxSize size) {
    for_each_run<SrcBytes, DstBytes>({static_cast<const uint8_t*>(src), src_step},
                                     {static_cast<uint8_t*>(dst), dst_step}, size.width, size.height, run);
  }
};

PxStatus checked_move(MoveRows& kernel, const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                      PxSize size) {
  const PxStatus status = check_region(size, src, dst);
  if (status == PX_OK) kernel(src, src_step, dst, dst_step, size.width, size.height);
  return status;
}

// Byte by byte, since the pointer may name a pixel's last channel: no whole pixel need follow it.
template <size_t SrcStride, size_t DstStride>
void move_channel(const void* src, void* dst, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    static_cast<uint8_t*>(dst)[i * DstStride] = static_cast<const uint8_t*>(src)[i * SrcStride];
  }
}

}  // namespace

void mov_c4_to_c3_rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                       int32_t height) {
  Move<4, 3, 3>::rows(src, src_step, dst, dst_step, {width, height});
}

void mov_c4_to_c3_u16_rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                           int32_t height) {
  Move<8, 6, 6>::rows(src, src_step, dst, dst_step, {width, height});
}

void mov_c3_to_c3in4_rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                          int32_t height) {
  Move<3, 4, 3>::rows(src, src_step, dst, dst_step, {width, height});
}

void mov_c3_to_c3in4_u16_rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                              int32_t height) {
  Move<6, 8, 6>::rows(src, src_step, dst, dst_step, {width, height});
}

void mov_spread_c1_to_c3_rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                              int32_t height) {
  Move<1, 3, 3>::rows(src, src_step, dst, dst_step, {width, height});
}

void mov_spread_c1_to_c4_rows(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                              int32_t height) {
  Move<1, 4, 4>::rows(src, src_step, dst, dst_step, {width, height});
}

void mov_insert_channel_c4(const void* src, void* dst, uint32_t count) {
  move_channel<1, 4>(src, dst, count);
}
void mov_extract_channel_c4(const void* src, void* dst, uint32_t count) {
  move_channel<4, 1>(src, dst, count);
}

void mov_copy_c3in4_rows(const void* src, void* dst, uint32_t count) {
  Move<4, 4, 3>::rows(src, 0, dst, 0, {static_cast<int32_t>(count / 4), 1});
}

void mov_copy_c3in4_u16_rows(const void* src, void* dst, uint32_t count) {
  Move<8, 8, 6>::rows(src, 0, dst, 0, {static_cast<int32_t>(count / 4), 1});
}

PxStatus copy_u8c4_to_c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return checked_move(mov_c4_to_c3_rows, src, src_step, dst, dst_step, size);
}

PxStatus copy_u8c3_to_c3in4(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                            PxSize size) {
  return checked_move(mov_c3_to_c3in4_rows, src, src_step, dst, dst_step, size);
}

PxStatus spread_u8c1_to_c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                           PxSize size) {
  return checked_move(mov_spread_c1_to_c3_rows, src, src_step, dst, dst_step, size);
}

}  // namespace px::PX_LEVEL

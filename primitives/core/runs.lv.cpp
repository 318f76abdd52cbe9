// Copies and fills of one run. The C library's are not used: it has its own rules for streaming.
#include "core/runs.h"

#include "core/simd.h"

namespace px::PX_LEVEL {
namespace {

using Chunk = Wide<uint8_t>;
constexpr size_t kLineBytes = 64;
constexpr size_t kReadAheadBytes = 256 * 1024;

// Copies at most 2 * Piece bytes, as two pieces that may overlap.
template <size_t Piece = kLineBytes / 2>
PX_INLINE void copy_short(const uint8_t* src, uint8_t* dst, size_t bytes) {
  // A run of 20 bytes is too short for pieces of 32, so it is copied as bytes 0 to 15 and 4 to 19.
  // Nothing outside the run is touched, and 0 bytes fall through every size.
  if (bytes >= Piece) {
    std::memcpy(dst, src, Piece);
    std::memcpy(dst + bytes - Piece, src + bytes - Piece, Piece);
  } else if constexpr (Piece > 1) {
    copy_short<Piece / 2>(src, dst, bytes);
  }
}

template <bool Streaming>
void copy_lines(const uint8_t* src, uint8_t* dst, size_t bytes) {
  // Up to 63 bytes bring `dst` to a line boundary, as streaming stores need an aligned address;
  // `src` may stay unaligned. The minimum is for a run that ends before the boundary.
  size_t at = min<size_t>(bytes_to_boundary(dst, kLineBytes), bytes);
  copy_short(src, dst, at);
  for (; at + kLineBytes <= bytes; at += kLineBytes) {
    for (size_t i = 0; i < kLineBytes; i += sizeof(Chunk)) {
      store_as<Streaming>(dst + at + i, load<Chunk>(src + at + i));
    }
  }
  copy_short(src + at, dst + at, bytes - at);
}

// The volatile reads keep the compiler from dropping loads whose values go unused. A stride of 0
// would never end, so `stream_run` handles it beforehand.
void read_ahead(const volatile uint8_t* src, size_t bytes, size_t stride) {
  for (size_t at = 0; at < bytes; at += stride) src[at];
}

template <int ElementBytes, bool Streaming>
void fill_windows(const uint8_t* pattern, uint8_t* dst, size_t bytes) {
  constexpr size_t kWindowVectors = kFillWindowBytes<ElementBytes> / sizeof(U8x16);
  // A 16-byte window is repeated to 64 bytes, while a 48-byte one is a block already. Either way a
  // block holds a whole number of elements, so it can be stored again and again.
  constexpr size_t kBlockVectors = kWindowVectors == 1 ? 4 : kWindowVectors;
  constexpr size_t kBlockBytes = kBlockVectors * sizeof(U8x16);

  size_t at = min<size_t>(bytes_to_boundary(dst, sizeof(U8x16)), bytes);
  copy_short<sizeof(U8x16) / 2>(pattern, dst, at);

  // The head may end inside an element. For 3-byte elements and a head of 5, the window starts at
  // pattern byte 2, which is the byte that dst + 5 must hold.
  const uint8_t* const window = pattern + at % ElementBytes;
  U8x16 block[kBlockVectors];
  for (size_t i = 0; i < kBlockVectors; ++i) {
    block[i] = load<U8x16>(window + i % kWindowVectors * sizeof(U8x16));
  }
  for (; at + kBlockBytes <= bytes; at += kBlockBytes) {
    for (size_t i = 0; i < kBlockVectors; ++i) store_as<Streaming>(dst + at + i * sizeof(U8x16), block[i]);
  }
  // The tail starts where a block would, so it is simply the block's first bytes.
  copy_short(reinterpret_cast<const uint8_t*>(block), dst + at, bytes - at);
}

}  // namespace

void stream_run(const uint8_t* src, uint8_t* dst, size_t bytes, size_t read_ahead_stride) {
  if (read_ahead_stride == 0) return copy_lines<true>(src, dst, bytes);
  for (size_t at = 0; at < bytes; at += kReadAheadBytes) {
    const size_t stretch = min(kReadAheadBytes, bytes - at);
    read_ahead(src + at, stretch, read_ahead_stride);
    copy_lines<true>(src + at, dst + at, stretch);
  }
}

void mov_copy_run(const uint8_t* src, uint8_t* dst, size_t bytes, int32_t streaming) {
  if (!streaming) return copy_lines<false>(src, dst, bytes);
  copy_lines<true>(src, dst, bytes);
  // Streaming stores are weakly ordered; the fence makes them visible before any store that
  // follows.
  store_fence();
}

template <int ElementBytes>
void fill_run(const uint8_t* pattern, uint8_t* dst, size_t bytes, int32_t streaming) {
  if (!streaming) return fill_windows<ElementBytes, false>(pattern, dst, bytes);
  fill_windows<ElementBytes, true>(pattern, dst, bytes);
  store_fence();
}

PX_INSTANTIATE(fill_run<1>);
PX_INSTANTIATE(fill_run<2>);
PX_INSTANTIATE(fill_run<3>);
PX_INSTANTIATE(fill_run<4>);
PX_INSTANTIATE(fill_run<6>);
PX_INSTANTIATE(fill_run<8>);
PX_INSTANTIATE(fill_run<12>);
PX_INSTANTIATE(fill_run<16>);

}  // namespace px::PX_LEVEL

// The loops that the per-pixel work is written in, shaped so that the compiler vectorises them.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>

#include "core/level.h"
#include "pixels/frame.h"

// Promises that no iteration of the next loop touches what another writes, so that GCC vectorises it without
// testing for overlap. Clang does not know the pragma.
#ifdef __clang__
#define LUMAVEIL_INDEPENDENT_ITERATIONS
#else
#define LUMAVEIL_INDEPENDENT_ITERATIONS _Pragma("GCC ivdep")
#endif

namespace lumaveil {

inline uint8_t MaskIf(bool condition) { return -uint8_t{condition}; }

// `loop` and all that it calls, compiled with the byte shuffle.
template <class Loop>
[[gnu::target("ssse3"), gnu::flatten]] auto WithByteShuffle(Loop loop) {
  return loop();
}

// Runs a loop that takes three-byte pixels apart. Without a byte shuffle that cannot be vectorised, so the
// loop is compiled twice. It should capture by value: a store to a byte could change anything it refers to.
template <class Loop>
auto RunPixelLoop(Loop loop) {
  return px::current_level() >= PX_LEVEL_SSSE3 ? WithByteShuffle(loop) : loop();
}

// Replaces each byte c by the low byte of `map(c)`.
template <class Map>
void MapBytes(Frame frame, Map map) {
  for (ptrdiff_t i = 0, count = frame.Bytes(); i < count; ++i) {
    frame.pixels[i] = static_cast<uint8_t>(map(frame.pixels[i]));
  }
}

// The same for a map that is too costly to compute for every byte.
template <class Map>
void MapBytesByTable(Frame frame, Map map) {
  std::array<uint8_t, 256> table;
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(map(c));

  // One wide store for a batch is twice as fast as a store for each byte.
  constexpr int kBatch = 8;
  uint8_t* next = frame.pixels;
  uint8_t* const end = next + frame.Bytes();
  for (; end - next >= kBatch; next += kBatch) {
    uint8_t batch[kBatch];
    for (int i = 0; i < kBatch; ++i) batch[i] = table[next[i]];
    std::memcpy(next, batch, kBatch);
  }
  for (; next < end; ++next) *next = table[*next];
}

// Sets each byte of `to` to `merge(that byte, the byte of `from`, mask)`, where the mask is 0xFF for the
// offsets that `selected` accepts and 0 for the others. `selected` must repeat every two pixels.
template <class Selected, class Merge>
void MergeBytes(uint8_t* to, const uint8_t* from, ptrdiff_t count, Selected selected, Merge merge) {
  constexpr int kBlock = 16 * kPixelBytes;  // Whole vectors and whole pairs of pixels.
  std::array<uint8_t, kBlock> masks;
  for (int i = 0; i < kBlock; ++i) masks[i] = MaskIf(selected(i));

  const auto mergeBlock = [&](ptrdiff_t start, ptrdiff_t length) {
    // `to` and `from` are the same bytes or lie apart.
    LUMAVEIL_INDEPENDENT_ITERATIONS
    for (ptrdiff_t i = 0; i < length; ++i) to[start + i] = merge(to[start + i], from[start + i], masks[i]);
  };
  ptrdiff_t start = 0;
  for (; start + kBlock <= count; start += kBlock) mergeBlock(start, kBlock);
  mergeBlock(start, count - start);
}

// The bits of `set` where the mask has ones, and those of `clear` elsewhere.
inline uint8_t Select(uint8_t mask, uint8_t set, uint8_t clear) { return (set & mask) | (clear & ~mask); }

template <class T>
T Distance(T a, T b) {
  return std::max(a, b) - std::min(a, b);
}

// (B + G + R) / 3
inline uint8_t MeanOfChannels(const uint8_t* pixel) {
  return static_cast<uint16_t>(pixel[kBlue] + pixel[kGreen] + pixel[kRed]) / kPixelBytes;
}

}  // namespace lumaveil

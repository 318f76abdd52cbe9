// The loops under every copy and fill: one run of bytes, written through the cache or past it.
// They check nothing. A run written past the cache ends with a store fence.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/level.h"

namespace px {

using RunKernel = void(const uint8_t* src, uint8_t* dst, size_t bytes, int32_t streaming);

PX_LEVEL_FAMILY(RunKernel, mov_copy_run);
inline constexpr auto& mov_copy_run_lv23b = mov_copy_run_lv23;
inline constexpr auto& mov_copy_rows_lv01 = mov_copy_run_lv01;

// A streaming copy that leaves the fence to its caller. Unless `read_ahead_stride` is 0, it first reads one
// byte in that many of each stretch of the source, so that loads and stores do not take turns on the bus.
using StreamRun = void(const uint8_t* src, uint8_t* dst, size_t bytes, size_t read_ahead_stride);
PX_LEVEL_FAMILY(StreamRun, stream_run);

// Fills a whole number of elements. `pattern` holds the element repeated to `kFillPatternBytes`, so that a
// window of it can start at any offset below 16; for one-byte elements 16 bytes are enough.
template <int ElementBytes>
inline constexpr int kFillWindowBytes = ElementBytes % 3 == 0 ? 48 : 16;
template <int ElementBytes>
inline constexpr int kFillPatternBytes = kFillWindowBytes<ElementBytes> + (ElementBytes == 1 ? 0 : 15);

PX_EACH_LEVEL(template <int ElementBytes>
              void fill_run(const uint8_t* pattern, uint8_t* dst, size_t bytes, int32_t streaming));

PX_LEVEL_ALIAS(mov_fill_rows, fill_run<1>);
PX_LEVEL_ALIAS(mov_fill2_rows, fill_run<2>);
PX_LEVEL_ALIAS(mov_fill3_rows, fill_run<3>);
PX_LEVEL_ALIAS(mov_fill4_rows, fill_run<4>);
PX_LEVEL_ALIAS(mov_fill6_rows, fill_run<6>);
PX_LEVEL_ALIAS(mov_fill8_rows, fill_run<8>);
PX_LEVEL_ALIAS(mov_fill12_rows, fill_run<12>);
PX_LEVEL_ALIAS(mov_fill16_rows, fill_run<16>);
inline constexpr auto& mov_fill_rows_lv23b = mov_fill_rows_lv23;
inline constexpr auto& mov_fill2_rows_lv23b = mov_fill2_rows_lv23;
inline constexpr auto& mov_fill3_rows_lv23b = mov_fill3_rows_lv23;
inline constexpr auto& mov_fill4_rows_lv23b = mov_fill4_rows_lv23;
inline constexpr auto& mov_fill6_rows_lv23b = mov_fill6_rows_lv23;
inline constexpr auto& mov_fill8_rows_lv23b = mov_fill8_rows_lv23;
inline constexpr auto& mov_fill12_rows_lv23b = mov_fill12_rows_lv23;
inline constexpr auto& mov_fill16_rows_lv23b = mov_fill16_rows_lv23;

// The pattern for one element.
template <int ElementBytes>
struct FillPattern {
  PX_INLINE explicit FillPattern(const void* element) {
    for (size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<const uint8_t*>(element)[i % ElementBytes];
  }

  uint8_t bytes[kFillPatternBytes<ElementBytes>];
};

}  // namespace px

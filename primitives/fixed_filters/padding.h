// Which passes pad their row buffers: fill them with zeros from `count` up to the end of their last 16 bytes.
// A buffer must have room for that. No other kernel writes past its count.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/region.h"

namespace px {

// Whether a pass pads, by the type of its samples.
struct Padding {
  bool integers, floats;
};

// clang-format off
namespace padding {
inline constexpr Padding kColumns3x3          {.integers = false, .floats = true};
inline constexpr Padding kFirstSums5x5        {.integers = true,  .floats = true};
inline constexpr Padding kRunningSums5x5      {.integers = false, .floats = false};
inline constexpr Padding kAvxColumns          {.integers = false, .floats = false};  // All 256-bit passes.
inline constexpr Padding kSobelRows           {.integers = true,  .floats = false};
inline constexpr Padding kGaussProfiles       {.integers = true,  .floats = true};
inline constexpr Padding kLaplaceProfilesC1C3 {.integers = true,  .floats = true};
inline constexpr Padding kLaplaceProfilesC4   {.integers = false, .floats = false};
inline constexpr Padding kWholeImageStrips    {.integers = false, .floats = false};
}  // namespace padding
// clang-format on

// Pads buffers of `count` elements if `Pads` says so for their type.
template <Padding Pads, class Element, class... Buffer>
PX_INLINE void pad_buffers(int32_t count, Buffer*... buffers) {
  constexpr bool kPads = std::is_integral_v<Element> ? Pads.integers : Pads.floats;
  if (!kPads || count <= 0) return;
  const int64_t bytes = count * int64_t{sizeof(Element)};
  (std::memset(static_cast<uint8_t*>(buffers) + bytes, 0, round_up(bytes, 16) - bytes), ...);
}

}  // namespace px

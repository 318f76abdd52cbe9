// The kinds of kernel that the fixed-mask filters are made of.
//
// A filter makes each destination row in two steps, with a row buffer between them:
//   - a column pass weights the mask's source rows, and an output then weights neighbouring columns; or
//   - a row pass weights neighbouring columns of each source row, and a combine then weights five such rows.
// Buffer elements are 16 bits wide for 8-bit samples and 32 bits wide otherwise. Some passes write
// zeros after the last of them: padding.h lists which.
//
// Kernels check nothing and handle no border: the caller provides the pixels around the region. Counts are in
// elements, whole pixels for the four-element layouts, and steps in bytes. A kernel reads exactly the
// elements that it needs, at any alignment, and none for a count below 1. Floats round in the caller's mode.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

// kC3in4 has pixels of four elements. A kernel rewrites the fourth with its own value, so no other thread may
// write it meanwhile.
enum FixLayout { kC1, kC3, kC4, kC3in4 };

// Elements from a sample to the next of its channel.
template <FixLayout Layout>
inline constexpr int kElementDistance = Layout == kC1 ? 1 : (Layout == kC3 ? 3 : 4);

// `src` is the mask's top row, as far left of the region as the mask reaches.
using FixColumnPass = void(const void* src, void* buffer, int32_t count, int32_t src_step);

// Element i is made from buffer element i and those of the same channel to its right.
using FixRowOutput = void(const void* buffer, void* dst, int32_t count);

// Likewise, and from element i of `centres`, the source row under the destination row.
using FixCentreRowOutput = void(const void* centres, const void* buffer, void* dst, int32_t count);

// `src` is two pixels left of the region.
using FixRowPass = void(const void* src, void* buffer, int32_t count);

// For a symmetric 5x5 mask that is not separable: applies each of its three distinct rows to a source row.
using FixProfilePass = void(const void* src, void* outer, void* inner, void* centre, int32_t count);

// `r0` to `r4` are the buffers of five source rows, from the top. A row of weight 0 is not read.
using FixRowCombine = void(const void* r0, const void* r1, const void* r2, const void* r3, const void* r4,
                           void* dst, int32_t count);

}  // namespace px

// Emits the members of a kernel template for the layouts of one or three channels, or for all four.
#define FIX_INSTANTIATE_WITHOUT_C4(family) \
  PX_INSTANTIATE(family<kC1>);             \
  PX_INSTANTIATE(family<kC3>);             \
  PX_INSTANTIATE(family<kC3in4>)

#define FIX_INSTANTIATE_LAYOUTS(family) \
  FIX_INSTANTIATE_WITHOUT_C4(family);   \
  PX_INSTANTIATE(family<kC4>)

// As PX_LEVEL_ALIAS, except that `name_lv5` is a 256-bit kernel of its own. It stands beside `lv5::name`, the
// level-5 build of the 128-bit kernel.
#define FIX_ALIAS_WITH_AVX_KERNEL(Kind, name, ...)          \
  PX_EACH_LEVEL(inline constexpr auto& name = __VA_ARGS__); \
  inline constexpr auto& name##_lv01 = lv01::name;          \
  inline constexpr auto& name##_lv23 = lv23::name;          \
  inline constexpr auto& name##_lv4 = lv4::name;            \
  namespace lv5 {                                           \
  Kind name##_lv5;                                          \
  }                                                         \
  using lv5::name##_lv5

// The rectangle of an image that a filter works on, and its sides that lie on the image's border.
#pragma once

#include <cstdint>

#include "core/copy_set.h"
#include "core/region.h"

namespace px {

using PxBorderMask = int32_t;
enum : PxBorderMask { PX_BORDER_LEFT = 1, PX_BORDER_RIGHT = 2, PX_BORDER_TOP = 4, PX_BORDER_BOTTOM = 8 };

PX_INLINE constexpr PxSize size_of(PxRect rect) { return {rect.width, rect.height}; }

// Whether the rectangle has pixels, and all of them are the image's.
PX_INLINE constexpr bool lies_inside(PxRect rect, PxSize image) {
  return !is_empty(size_of(rect)) && rect.x >= 0 && rect.y >= 0 &&
         int64_t{rect.x} + rect.width <= image.width && int64_t{rect.y} + rect.height <= image.height;
}

// For a rectangle that lies inside the image.
PX_INLINE constexpr PxBorderMask border_sides(PxRect rect, PxSize image) {
  return (rect.x == 0 ? PX_BORDER_LEFT : 0) | (rect.x + rect.width == image.width ? PX_BORDER_RIGHT : 0) |
         (rect.y == 0 ? PX_BORDER_TOP : 0) | (rect.y + rect.height == image.height ? PX_BORDER_BOTTOM : 0);
}

// The rectangle less one row or column on each of `sides`. It may be empty.
PX_INLINE constexpr PxRect without_sides(PxRect rect, PxBorderMask sides) {
  const bool left = sides & PX_BORDER_LEFT, right = sides & PX_BORDER_RIGHT;
  const bool top = sides & PX_BORDER_TOP, bottom = sides & PX_BORDER_BOTTOM;
  return {rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom};
}

// The same rows, counted from pixel (x, y).
template <class T>
PX_INLINE Rows<T> rows_from(Rows<T> rows, ptrdiff_t x, ptrdiff_t y) {
  return {rows[y] + x, rows.step};
}

#ifdef PX_LEVEL
namespace PX_LEVEL {

PX_INLINE void copy_rect(Rows<const uint8_t> src, Rows<uint8_t> dst, PxRect rect) {
  mov_copy_u8c1(src[rect.y] + rect.x, static_cast<int32_t>(src.step), dst[rect.y] + rect.x,
                static_cast<int32_t>(dst.step), size_of(rect));
}

// Copies the rectangle's outermost row or column on each of `sides`.
inline void copy_sides(Rows<const uint8_t> src, Rows<uint8_t> dst, PxRect rect, PxBorderMask sides) {
  if (sides & PX_BORDER_TOP) copy_rect(src, dst, {rect.x, rect.y, rect.width, 1});
  if (sides & PX_BORDER_BOTTOM) copy_rect(src, dst, {rect.x, rect.y + rect.height - 1, rect.width, 1});
  if (sides & PX_BORDER_LEFT) copy_rect(src, dst, {rect.x, rect.y, 1, rect.height});
  if (sides & PX_BORDER_RIGHT) copy_rect(src, dst, {rect.x + rect.width - 1, rect.y, 1, rect.height});
}

}  // namespace PX_LEVEL
#endif

}  // namespace px

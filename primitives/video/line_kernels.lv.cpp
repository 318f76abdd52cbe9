// Edge-directed interpolation between two lines, and the median of three.
#include "video/line_kernels.h"

#include "core/vec.h"
#include "video/deinterlace.h"

namespace px::PX_LEVEL {

void interpolate_line(const uint8_t* near_line, const uint8_t* partner, bool partner_below, uint8_t* dst,
                      int32_t width) {
  // The order matters when both diagonals tie, because the first one tried, upper right with lower
  // left, wins. With 10 20 90 above 88 60 12, the vertical differs by 40 and both diagonals by 2,
  // so the middle pixel becomes (90 + 88) / 2 = 89; swapped lines would give 11.
  const uint8_t* upper = partner_below ? near_line : partner;
  const uint8_t* lower = partner_below ? partner : near_line;
  map_row(dst + 1, width - 2, [=](auto at) { return edge_directed_average(at, upper + 1, lower + 1); });
  dst[0] = near_line[0];
  dst[width - 1] = near_line[width - 1];
}

void median_line(const uint8_t* first, const uint8_t* second, const uint8_t* third, uint8_t* dst,
                 int32_t width) {
  map_row(dst, width, [=](auto at) { return median(at(first), at(second), at(third)); });
}

PxStatus di_edge_directed_average(const uint8_t* near_lines, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                  PxSize size, int32_t partner_below, int32_t copy_boundary) {
  if (const PxStatus status = check_region(size, near_lines, dst)) return status;

  const Rows lines{near_lines, src_step};
  const Rows out{dst, dst_step};
  for (int32_t y = 0; y < size.height; ++y) {
    const int32_t partner = partner_below ? y + 1 : y - 1;
    // Just one row can lack a partner: the last if partners lie below, otherwise the first.
    // Without `copy_boundary` the row beyond the plane is read, so the caller must provide it.
    if (copy_boundary && (partner < 0 || partner == size.height)) {
      vec_copy_u8(lines[y], out[y], size.width);
    } else {
      interpolate_line(lines[y], lines[partner], partner_below, out[y], size.width);
    }
  }
  return PX_OK;
}

PxStatus di_median3_planes(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst, int32_t dst_step,
                           PxSize size) {
  if (!planes) return PX_ERR_NULL_PTR;
  const auto [first, second, third] = *planes;
  if (const PxStatus status = check_region(size, dst, first, second, third)) return status;

  // A pointer-sized `y` keeps the row offsets from being computed in 32 bits.
  for (ptrdiff_t y = 0; y < size.height; ++y) {
    const ptrdiff_t row = y * src_step;
    median_line(first + row, second + row, third + row, dst + y * dst_step, size.width);
  }
  return PX_OK;
}

}  // namespace px::PX_LEVEL

// Fixed-mask filters of one 1920 x 1080 plane.
#include "fixed_filters/box_filter.h"
#include "fixed_filters/column_passes.h"
#include "fixed_filters/derivative3x3.h"
#include "fixed_filters/gauss.h"
#include "support/comparison.h"

namespace px::bench {
namespace {

// Room for a 5 x 5 mask centred on a border pixel, which reads two pixels past it.
constexpr int kMargin = 2;
const Picture framed({kFullHd.width + 2 * kMargin, kFullHd.height + 2 * kMargin}, 1), plane_out(kFullHd, 1);
// One row of 16-bit sums: three bytes weighted 1, 2, 1 reach 1020, too much for a byte.
const Picture column_sums({framed.size().width, 1}, sizeof(uint16_t));

// Both x and y may go down to -2. With a step of 1924, (-1, -1) is byte 1 * 1924 + 1 = 1925.
const uint8_t* source_at(int x, int y) { return framed.data() + (y + kMargin) * framed.step() + x + kMargin; }

Work box(PxMaskCode mask) {
  return [mask] {
    dispatch<PX_LEVEL_SLOTS(fix_box_filter_u8)>(source_at(0, 0), framed.step(), plane_out.data(),
                                                plane_out.step(), kFullHd, mask);
  };
}

template <auto&... Output>
void after_column_sums_121() {
  for (int y = 0; y < kFullHd.height; ++y) {
    // Sums 1922 columns from x = -1, so the second pass finds a neighbour on both sides of each of
    // its 1920 pixels.
    dispatch<PX_LEVEL_SLOTS(fix_colsum121_u8)>(source_at(-1, y - 1), column_sums.data(), kFullHd.width + 2,
                                               framed.step());
    dispatch<Output...>(column_sums.data(), plane_out.data() + y * plane_out.step(), kFullHd.width);
  }
}

void denoise() {
  // Static, so it is allocated in the first call and not in each timed one.
  static const Picture work({kFullHd.width + 3, kFullHd.height + 3}, 2);
  constexpr PxRect kWhole{0, 0, kFullHd.width, kFullHd.height};
  px_denoise_edge_preserving_u8(source_at(0, 0), framed.step(), plane_out.data(), plane_out.step(), kFullHd,
                                &kWhole, 40, work.data());
}

const Comparisons kRows{
    {{"box 3x3", box(PX_MASK_3X3)}, frame_memcpy(1), 15},
    {{"box 5x5", box(PX_MASK_5X5)}, frame_memcpy(1), 20},
    {{"Gauss 3x3", after_column_sums_121<PX_LEVEL_SLOTS(fix_gauss3x3_out_u8c1)>}, frame_memcpy(1)},
    {{"Sobel 3x3", after_column_sums_121<PX_LEVEL_SLOTS(fix_edge3x3_hdiff_u8c1)>}, frame_memcpy(1)},
    {{"denoise: edge-preserving", denoise}, frame_memcpy(1)},
};

}  // namespace
}  // namespace px::bench

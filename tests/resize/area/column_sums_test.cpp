// The column sums of every sample type and layout.
#include "resize/area/column_sums.h"

#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

// Floats must match to the bit, which pins the order of the rows.
template <class T, class Sum, class... Stride>
void check_sums(void (&column_sums)(const T*, int32_t, uint32_t, uint32_t, Sum*, Stride...), int channels,
                int stride) {
  Random random;
  for (const Layout& layout : kLayouts) {
    // The widths 13 and 37 are odd, so a kernel that works in blocks has columns left over.
    for (const PxSize size : {PxSize{1, 1}, {13, 2}, {37, 5}, {16, 300}}) {
      Image<T> src(size, stride, layout);
      src.randomize(random);
      Image<Sum> sums({size.width, 1}, stride, {.offset = 0});
      // A width of 0 must leave the row of sums alone. The pack expands to one more argument for
      // the kernels that take a stride and to none for the others, so one call fits both
      // signatures.
      column_sums(src.data(), src.step(), 0, size.height, sums.data(), Stride{stride}...);
      ASSERT_TRUE(sums.unwritten());
      column_sums(src.data(), src.step(), size.width, size.height, sums.data(), Stride{stride}...);
      // The expected sum starts at 0 and adds from the top row down, as float rounding depends on
      // that order.
      ASSERT_TRUE(sums.matches([&](int i, int) {
        Sum sum = 0;
        for (int y = 0; y < size.height; ++y) sum += src.at(i, y);
        // With three channels in a stride of 4, samples 3, 7, 11 and so on belong to no channel
        // and must stay unwritten.
        return i % stride < channels ? sum : sums.unwritten_sample();
      })) << channels
          << " channels in " << stride << ", " << layout;
    }
  }
}

void check_layouts(auto& c1, auto& c3, auto& c4) {
  check_sums(c1, 1, 1);
  check_sums(c3, 3, 3);
  check_sums(c3, 3, 4);
  check_sums(c4, 4, 4);
}

TEST(AreaColumnSums, AddTheRowsInOrder) {
  for_each_level([] {
    check_layouts(PX_AT_LEVEL(rsz_area_colsum_u8c1), PX_AT_LEVEL(rsz_area_colsum_u8c3),
                  PX_AT_LEVEL(rsz_area_colsum_u8c4));
    check_layouts(PX_AT_LEVEL(rsz_area_colsum_u16c1), PX_AT_LEVEL(rsz_area_colsum_u16c3),
                  PX_AT_LEVEL(rsz_area_colsum_u16c4));
    check_layouts(PX_AT_LEVEL(rsz_area_colsum_s16c1), PX_AT_LEVEL(rsz_area_colsum_s16c3),
                  PX_AT_LEVEL(rsz_area_colsum_s16c4));
    check_layouts(PX_AT_LEVEL(rsz_area_colsum_f32c1), PX_AT_LEVEL(rsz_area_colsum_f32c3),
                  PX_AT_LEVEL(rsz_area_colsum_f32c4));
  });
}

}  // namespace
}  // namespace px::test

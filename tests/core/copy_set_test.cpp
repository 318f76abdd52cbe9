#include "core/copy_set.h"

#include "core/shapes.h"

namespace px::test {
namespace {

TEST(Copy, CopiesEveryRowAndNothingElse) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    const std::pair<int, decltype(&px_copy_u8c3)> copies[] = {
        {1, PX_AT_LEVEL(mov_copy_u8c1)}, {3, px_copy_u8c3}, {4, px_copy_u8c4}};
    for (const auto& [channels, copy] : copies) {
      Image<uint8_t> src(size, channels, layout), same(size, channels, layout), packed(size, channels);
      src.randomize(random);
      for (const Image<uint8_t>* dst : {&same, &packed}) {
        EXPECT_EQ(copy(src.data(), src.step(), dst->data(), dst->step(), size), PX_OK);
        EXPECT_TRUE(dst->equals(src));
      }
    }
  });
}

TEST(Copy, StreamingKernelCopiesTheSame) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    Image<uint8_t> src(size, 3, layout), dst(size, 3, layout);
    src.randomize(random);
    PX_AT_LEVEL(copy_rows_streaming)
    (src.data(), src.step(), dst.data(), dst.step(), src.row_samples(), size.height);
    EXPECT_TRUE(dst.equals(src));
  });
}

TEST(Set, FillsEveryPixelAndNothingElse) {
  for_each_shape([](PxSize size, const Layout& layout) {
    const Image<uint8_t> gray(size, 1, layout), color(size, 3, layout),
        value(std::vector<uint8_t>{10, 20, 30});
    EXPECT_EQ(px_set_u8c1(0x1fe, gray.data(), gray.step(), size), PX_OK);
    EXPECT_TRUE(gray.matches([](int, int) { return 0xfe; }));
    EXPECT_EQ(px_set_u8c3(value.data(), color.data(), color.step(), size), PX_OK);
    EXPECT_TRUE(color.matches([&](int i, int) { return value.at(i % 3); }));
  });
}

}  // namespace
}  // namespace px::test

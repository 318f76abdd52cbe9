/*
 * Checks image copies and fills, both through the public entries and through kernels picked for
 * the current level. The shape tests compare against random sources or a constant colour, with
 * padded and packed destinations. The last test repeats copy and fill on one large frame while a
 * SmallCache is alive, which must be created before the levels are tried.
 */
#include "core/copy_set.h"

#include "core/shapes.h"
#include "core/small_cache.h"

namespace px::test {
namespace {

TEST(Copy, CopiesEveryRowAndNothingElse) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    // The table is built inside the lambda so that the one-channel kernel belongs to the level of
    // this call. All three share one signature, so one loop serves them.
    const std::pair<int, decltype(&px_copy_u8c3)> copies[] = {
        {1, PX_AT_LEVEL(mov_copy_u8c1)}, {3, px_copy_u8c3}, {4, px_copy_u8c4}};
    for (const auto& [channels, copy] : copies) {
      Image<uint8_t> src(size, channels, layout), same(size, channels, layout), packed(size, channels);
      src.randomize(random);
      // The packed destination gives the copy two different steps whenever the layout pads its
      // rows.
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
    // Only the low byte of the value counts, so 0x1fe must fill with 0xfe.
    EXPECT_EQ(px_set_u8c1(0x1fe, gray.data(), gray.step(), size), PX_OK);
    EXPECT_TRUE(gray.matches([](int, int) { return 0xfe; }));
    EXPECT_EQ(px_set_u8c3(value.data(), color.data(), color.step(), size), PX_OK);
    EXPECT_TRUE(color.matches([&](int i, int) { return value.at(i % 3); }));
  });
}

TEST(CopyAndSet, StreamAWholeFrame) {
  const SmallCache cache;
  const uint8_t color[] = {10, 20, 30};
  Image<uint8_t> src(kStreamedSize, 3);
  // A period of 251 shares no factor with a power of two, so a block copied to the wrong place
  // shows up. Adding y tells the rows apart.
  src.fill([](int i, int y) { return i % 251 + y; });
  for_each_level([&] {
    // As one run, and row by row with every alignment.
    for (const Layout& layout : {Layout{}, Layout{.padding = 5}}) {
      SCOPED_TRACE(layout);
      const Image<uint8_t> dst(kStreamedSize, 3, layout);
      EXPECT_EQ(px_copy_u8c3(src.data(), src.step(), dst.data(), dst.step(), dst.size()), PX_OK);
      EXPECT_TRUE(dst.equals(src));
      EXPECT_EQ(px_set_u8c3(color, dst.data(), dst.step(), dst.size()), PX_OK);
      EXPECT_TRUE(dst.matches([&](int i, int) { return color[i % 3]; }));
    }
  });
}

}  // namespace
}  // namespace px::test

/*
 * Checks mirroring in place and scaled subtraction in place. Both overwrite their input, so the
 * tests keep an original and copy it into a fresh or reused image before each call. The expected
 * values come from coordinates for the mirror, and from floating-point arithmetic for the
 * subtraction. Separate tests fix the order in which bad arguments are reported.
 */
#include <algorithm>
#include <cmath>

#include "core/shapes.h"
#include "core/subtract.h"

namespace px::test {
namespace {

TEST(Mirror, ReversesRowsColumnsOrBoth) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    ++size.width;  // One column cannot be mirrored.
    Image<uint8_t> original(size, 3), image(size, 3, layout);
    original.randomize(random);
    for (int axis : {PX_MIRROR_ROWS, PX_MIRROR_COLUMNS, PX_MIRROR_BOTH}) {
      // The previous axis has changed the image, so each one starts from the original again.
      image.copy_from(original);
      EXPECT_EQ(px_mirror_u8c3_inplace(image.data(), image.step(), size, axis), PX_OK);
      EXPECT_TRUE(image.matches([&](int i, int y) {
        const int from_x = axis == PX_MIRROR_ROWS ? i / 3 : size.width - 1 - i / 3;
        return original.at(3 * from_x + i % 3, axis == PX_MIRROR_COLUMNS ? y : size.height - 1 - y);
      })) << "axis "
          << axis;
    }
  });
}

TEST(Mirror, ChecksTheAxisBeforeTheLeastSize) {
  // An empty size is reported before a bad axis, and a bad axis before a size too small to mirror.
  // That least size depends on the axis: 1 x 2 can swap its rows but not its columns, and
  // PX_MIRROR_BOTH needs 2 each way.
  const struct {
    PxSize size;
    int axis;
    PxStatus status;
  } cases[] = {
      {{0, 1}, 5, PX_ERR_SIZE},
      {{1, 1}, 3, PX_ERR_MIRROR_AXIS},
      {{2, 2}, -1, PX_ERR_MIRROR_AXIS},
      {{2, 1}, 0, PX_ERR_SIZE},
      {{1, 2}, 1, PX_ERR_SIZE},
      {{2, 1}, 2, PX_ERR_SIZE},
      {{1, 2}, 2, PX_ERR_SIZE},
      {{1, 2}, 0, PX_OK},
      {{2, 1}, 1, PX_OK},
  };
  for_each_level([&] {
    const Image<uint8_t> image({2, 2}, 3);
    for (const auto& [size, axis, status] : cases) {
      EXPECT_EQ(px_mirror_u8c3_inplace(image.data(), image.step(), size, axis), status) << "axis " << axis;
    }
    EXPECT_EQ(px_mirror_u8c3_inplace(nullptr, 0, {0, 0}, 5), PX_ERR_NULL_PTR);
  });
}

void check_subtract(const Image<uint8_t>& minuend, const Image<uint8_t>& src, const Layout& layout,
                    int32_t scale) {
  // The entry takes its width in pixels and the kernel in samples, so each function is paired with
  // its own width.
  const std::pair<decltype(&px_sub_scaled_u8c3_inplace), int32_t> with_widths[] = {
      {px_sub_scaled_u8c3_inplace, src.size().width}, {PX_AT_LEVEL(mov_sub_scaled_rows), src.row_samples()}};
  for (const auto& [subtract, width] : with_widths) {
    Image<uint8_t> image(src.size(), 3, layout);
    image.copy_from(minuend);
    EXPECT_EQ(subtract(src.data(), src.step(), image.data(), image.step(), {width, src.size().height}, scale),
              PX_OK);
    EXPECT_TRUE(image.matches([&](int i, int y) {
      // The clamp keeps INT32_MIN from overflowing when negated. It loses nothing, because a
      // difference is at most 255 in size, and a shift by 100 already gives 0 or saturates.
      const double exact = std::ldexp(minuend.at(i, y) - src.at(i, y), -std::clamp(scale, -100, 100));
      // In the default mode nearbyint rounds halves to even: at scale 1, a difference of 5 gives 2
      // and one of 7 gives 4. Negative results end as 0.
      return std::clamp(std::nearbyint(exact), 0.0, 255.0);
    })) << "scale "
        << scale << ", width " << width;
  }
}

TEST(Subtract, RoundsEveryDifferenceHalfToEven) {
  // 86 pixels are 258 samples, enough for each byte value. Subtracting 0 and then 100 covers
  // differences from -100 to 255.
  Image<uint8_t> minuend({86, 2}, 3), src({86, 2}, 3);
  minuend.fill([](int i, int) { return i; });
  src.fill([](int, int y) { return 100 * y; });
  for_each_level([&] {
    // At scale 9 even 255 / 512 rounds to 0, and at -9 a difference of 1 already saturates, so
    // both ends reach past the last useful scale.
    for (int32_t scale = -9; scale <= 10; ++scale) check_subtract(minuend, src, {}, scale);
    for (int32_t scale : {INT32_MIN, INT32_MAX}) check_subtract(minuend, src, {}, scale);
  });
}

TEST(Subtract, CoversEveryShape) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    Image<uint8_t> minuend(size, 3), src(size, 3, layout);
    minuend.randomize(random);
    src.randomize(random);
    check_subtract(minuend, src, layout, random.between(-9, 9));
  });
}

TEST(Subtract, ChecksTheWidthBeforeThePointers) {
  for_each_level([] {
    uint8_t pixel[3] = {};
    // The width is checked first, then the pointers, then the height: 0 x 1 with null pointers is
    // a size error, while 1 x 0 is one only once both pointers are given.
    EXPECT_EQ(px_sub_scaled_u8c3_inplace(nullptr, 0, nullptr, 0, {0, 1}, 0), PX_ERR_SIZE);
    EXPECT_EQ(px_sub_scaled_u8c3_inplace(nullptr, 0, pixel, 0, {1, 0}, 0), PX_ERR_NULL_PTR);
    EXPECT_EQ(px_sub_scaled_u8c3_inplace(pixel, 0, pixel, 0, {1, 0}, 0), PX_ERR_SIZE);
  });
}

}  // namespace
}  // namespace px::test

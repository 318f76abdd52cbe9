// The box filter's checks, its allocation and its rounding mode. Its results are tested with the other masks.
#include "fixed_filters/box_filter.h"

#include "core/fp_control.h"
#include "fixed_filters/row_drivers.h"
#include "support/allocations.h"

namespace px::test {
namespace {

// Makes one call with mostly valid arguments, each of which may be spoilt on its own, and works
// out the status it must return. An error must leave the destination untouched; a success is
// compared with plain means.
void abuse(Random& random) {
  const auto mostly = [&](int32_t usual, std::initializer_list<int32_t> extremes) {
    return random.between(0, 7) ? usual : random.one_of(extremes);
  };
  const PxSize held{random.between(1, 70), random.between(1, 5)};
  const int radius = random.between(1, 2);
  const auto layout = [&] { return kTopDownLayouts[random.between(0, std::size(kTopDownLayouts) - 1)]; };
  // The source has a border of radius pixels on each side, so the mask stays inside the image even
  // at the corners.
  Image<uint8_t> src({held.width + 2 * radius, held.height + 2 * radius}, 1, layout()),
      dst(held, 1, layout());
  src.randomize(random);

  const uint8_t* const from = random.between(0, 15) ? src.row(radius) + radius : nullptr;
  uint8_t* const to = random.between(0, 15) ? dst.data() : nullptr;
  // The huge widths pass the size check and are expected to fail for lack of memory. The height
  // has no such extreme, as a larger positive one would run past the images.
  const PxSize size{mostly(held.width, {0, -1, INT32_MIN, INT32_MAX, 1 << 30}),
                    mostly(held.height, {0, INT32_MIN})};
  const int32_t src_step = mostly(src.step(), {0, -src.step()}),
                dst_step = mostly(dst.step(), {0, INT32_MIN});
  const PxMaskCode right_mask = radius == 1 ? PX_MASK_3X3 : PX_MASK_5X5,
                   mask = mostly(right_mask, {0, 3, 5, 333});

  // Several arguments can be wrong at once, so the order of these tests is the order of the
  // checks: a null pointer with an empty size must give PX_ERR_NULL_PTR.
  const PxStatus expected = !from || !to                     ? PX_ERR_NULL_PTR
                            : is_empty(size)                 ? PX_ERR_SIZE
                            : src_step <= 0 || dst_step <= 0 ? PX_ERR_STEP
                            : mask != right_mask             ? PX_ERR_MASK_SIZE
                            : size.width != held.width       ? PX_ERR_NO_MEMORY
                                                             : PX_OK;
  ASSERT_EQ(PX_AT_LEVEL(fix_box_filter_u8)(from, src_step, to, dst_step, size, mask), expected);
  if (expected != PX_OK) {
    EXPECT_TRUE(dst.unwritten());
    return;
  }
  const int side = 2 * radius + 1;
  EXPECT_TRUE(dst.matches([&](int x, int y) {
    double sum = 0;
    // The source is wider by the border, so the window around destination pixel (x, y) starts at
    // source (x, y). Dividing by 9 or 25 never gives an exact half, so the way ties are rounded
    // does not matter.
    for (int i = 0; i < side * side; ++i) sum += src.at(x + i % side, y + i / side);
    return std::round(sum / (side * side));
  }));
}

TEST(BoxFilter, GivesTheFirstFailedCheckOrTheMeansAndAnErrorWritesNothing) {
  Random random;
  for_each_level([&] {
    for (int round = 0; round < 400; ++round) abuse(random);
  });
}

TEST(BoxFilter, DriversAllocateOnceAndRoundToNearestInAnyMode) {
  // Rounding toward zero would turn both means into 0, so a result of 1 shows that the driver
  // rounds to nearest whatever the caller's mode.
  constexpr uint32_t kTowardZero = PX_MXCSR_ROUNDING_MASK;
  // The means are 8 / 9 and 24 / 25.
  Image<int16_t> src({5, 5});
  src.fill([](int x, int y) { return x != 2 || y != 2; });

  for_each_level([&] {
    for (const auto& driver : {MEMBERS(fix_box3x3_driver), MEMBERS(fix_box5x5_driver)}) {
      const uint32_t saved = cpu_set_mxcsr_masked(kTowardZero, PX_MXCSR_ROUNDING_MASK);
      const int allocations = fail_each_allocation([&] {
        Image<int16_t> dst({1, 1});
        const PxStatus status =
            driver(src.row(2) + 2, src.step(), dst.data(), dst.step(), dst.size(), FIX_TYPE_S16, 1);
        // A run that was refused its memory must leave the sample unwritten, and in either case
        // the caller's rounding mode must be back afterwards.
        EXPECT_EQ(dst.at(0), status == PX_OK ? 1 : dst.unwritten_sample());
        EXPECT_EQ(cpu_get_mxcsr() & PX_MXCSR_ROUNDING_MASK, kTowardZero);
        return status;
      });
      // Restored before anything else runs, as the mode would otherwise carry over into later code
      // on this thread.
      cpu_load_mxcsr(saved);
      EXPECT_EQ(allocations, 1);
    }
  });
}

}  // namespace
}  // namespace px::test

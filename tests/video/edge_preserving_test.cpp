// The edge-preserving denoise against its definition in image coordinates.
#include <algorithm>

#include "support/allocations.h"
#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

using Plane = Image<uint8_t>;

// Rounded mean of a 3x3 window, the + 4 giving round-to-nearest. The centre is pulled one pixel
// inside the image, so a border pixel takes the mean of its nearest interior neighbour. Both sides
// must be at least 3, since std::clamp is undefined when its bounds cross. Images one or two
// columns wide never get here: denoised returns on column 0 and is_edge on the last column.
int smoothed(const Plane& src, int x, int y) {
  x = std::clamp(x, 1, src.size().width - 2);
  y = std::clamp(y, 1, src.size().height - 2);
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += src.at(x + i % 3 - 1, y + i / 3 - 1);
  return (sum + 4) / 9;
}

// Compares smoothed values across both diagonals of the 2x2 square starting at (x, y). The last
// column and row have no such square, so they count as edges at any threshold.
bool is_edge(const Plane& src, int x, int y, int threshold) {
  if (x == src.size().width - 1 || y == src.size().height - 1) return true;
  // With a threshold of 0 or less every pixel is an edge and the source is copied. From 256 up no
  // difference can reach it, which leaves just the last column and row as edges.
  return std::abs(smoothed(src, x, y) - smoothed(src, x + 1, y + 1)) >= threshold ||
         std::abs(smoothed(src, x + 1, y) - smoothed(src, x, y + 1)) >= threshold;
}

// Edge pixels, the first column and the first row keep their source value. Other pixels get the
// mean of the raw, unsmoothed samples in their 3x3 window that are not edges themselves.
int denoised(const Plane& src, int x, int y, int threshold) {
  if (x == 0 || y == 0 || is_edge(src, x, y, threshold)) return src.at(x, y);
  int sum = 0, count = 0;
  for (int row = y - 1; row <= y + 1; ++row) {
    for (int column = x - 1; column <= x + 1; ++column) {
      // The centre passed this test before the loop, so count ends up at least 1 and the division
      // below is defined.
      if (is_edge(src, column, row, threshold)) continue;
      sum += src.at(column, row);
      ++count;
    }
  }
  // Multiplies by a 16-bit reciprocal and truncates, which is not the same as dividing. Nine
  // samples summing to 378 give 378 * 7282 >> 16 = 42, but a lone sample of 40 gives 40 * 65535 >>
  // 16 = 39.
  return sum * std::lround(65535.0 / count) >> 16;
}

// One call's arguments, which a test may spoil. The work buffer is exactly as large as it must be.
struct Call {
  // The work plane is a single row, sized from the rectangle and not from the image: 8 x 6 takes 2
  // * 11 * 9 = 198 bytes.
  Call(PxSize image, PxRect rectangle, const Layout& src_layout = {}, const Layout& dst_layout = {})
      : src(image, 1, src_layout),
        dst(image, 1, dst_layout),
        work({2 * (rectangle.width + 3) * (rectangle.height + 3), 1}),
        size(image),
        roi(rectangle) {}

  PxStatus run() {
    return px_denoise_edge_preserving_u8(src.data(), src.step(), dst.data(), dst.step(), size, &roi,
                                         threshold, work.data());
  }

  testing::AssertionResult gave_the_definition() const {
    return dst.matches([&](int x, int y) {
      const bool inside = x >= roi.x && x < roi.x + roi.width && y >= roi.y && y < roi.y + roi.height;
      // Neighbours are read from the whole image, so the rectangle's border is not treated as an
      // image border. Outside the rectangle the destination must still hold its fill value.
      return inside ? denoised(src, x, y, threshold) : dst.unwritten_sample();
    }) << " for "
       << roi.width << " x " << roi.height << " at (" << roi.x << ", " << roi.y << "), threshold "
       << threshold;
  }

  Plane src, dst, work;
  // Kept apart from the planes' own sizes, so a test can change size and roi after the buffers
  // have been allocated.
  PxSize size;
  PxRect roi;
  int32_t threshold = 20;
};

// A start and an extent within `image`, which often come within two pixels of either end.
std::pair<int32_t, int32_t> random_span(Random& random, int32_t image, int32_t shortest) {
  // Three times in four the gap is at most 3, otherwise it is anything up to the room left.
  const auto gap = [&](int32_t room) {
    return random.between(0, random.between(0, 3) ? std::min(room, 3) : room);
  };
  const int32_t start = gap(image - shortest);
  // The second gap leaves at least `shortest`: with an image of 10, a shortest of 3 and a start of
  // 2, it is 0 to 5 and the extent 8 down to 3.
  return {start, image - start - gap(image - shortest - start)};
}

TEST(EdgePreservingDenoise, FollowsItsDefinitionForAnyRectangleAndThreshold) {
  Random random;
  for_each_level([&] {
    for (int round = 0; round < 200; ++round) {
      // The widest rows are taken in several strips.
      const PxSize size{round == 0 ? 4200 : random.one_of({random.between(1, 5), random.between(1, 60)}),
                        random.between(3, 10)};
      const auto [x, width] = round == 0 ? std::pair{0, size.width} : random_span(random, size.width, 1);
      const auto [y, height] = random_span(random, size.height, 3);
      // The source takes top-down layouts only, because a bottom-up source is refused with
      // PX_ERR_STEP, as the last test expects.
      Call call(size, {x, y, width, height}, kTopDownLayouts[round % std::size(kTopDownLayouts)],
                kLayouts[round % std::size(kLayouts)]);
      call.src.randomize(random);
      // Random bytes here expose a result that depends on what the work buffer held before the
      // call.
      call.work.randomize(random);
      call.threshold =
          round % 5 < 4 ? random.between(10, 60) : random.one_of({INT32_MIN, 0, 1, 255, 256, INT32_MAX});
      ASSERT_EQ(call.run(), PX_OK);
      ASSERT_TRUE(call.gave_the_definition());
    }
  });
}

TEST(EdgePreservingDenoise, SmoothsASpeckAndKeepsAStep) {
  for_each_level([] {
    Call call({12, 7}, {0, 0, 12, 7});
    // The speck lifts the box mean from 40 to 42, far below the threshold of 20, so it is averaged
    // away: (58 + 8 * 40) / 9 = 42. Across the step the box means run 40, 93, 147, 200, so columns
    // 6 to 8 are edges and keep their values.
    call.src.fill([](int x, int y) { return x >= 8 ? 200 : (x == 2 && y == 2 ? 58 : 40); });
    ASSERT_EQ(call.run(), PX_OK);
    EXPECT_TRUE(call.dst.matches(
        [](int x, int y) { return x >= 8 ? 200 : (x >= 1 && x <= 3 && y >= 1 && y <= 3 ? 42 : 40); }));
  });
}

TEST(EdgePreservingDenoise, RefusesBadArgumentsAndWritesNothing) {
  const struct {
    PxSize size;
    PxRect roi;
    PxStatus status;
  } kCases[] = {
      {{8, 0}, {0, 0, 8, 2}, PX_ERR_SIZE},          {{INT32_MIN, 6}, {0, 0, 8, 2}, PX_ERR_SIZE},
      {{8, 6}, {0, 0, 9, 2}, PX_ERR_ROI_TOO_SMALL}, {{8, 6}, {0, 0, 5, 0}, PX_ERR_SIZE},
      {{8, 6}, {1, 0, 8, 6}, PX_ERR_SIZE},          {{8, 6}, {0, 1, 8, 6}, PX_ERR_SIZE},
      {{8, 6}, {-1, 0, 4, 6}, PX_ERR_SIZE},         {{8, 6}, {0, INT32_MIN, 4, 6}, PX_ERR_SIZE},
      {{8, 6}, {2, 0, 0, 6}, PX_ERR_SIZE},          {{8, 6}, {2, 0, INT32_MAX, 6}, PX_ERR_SIZE},
      {{8, 6}, {0, INT32_MAX, 8, 3}, PX_ERR_SIZE},  {{INT32_MAX, 6}, {0, 0, INT32_MAX, 6}, PX_ERR_NO_MEMORY},
  };
  for_each_level([&] {
    Call call({8, 6}, {0, 0, 8, 6});
    for (const auto& bad : kCases) {
      // Only the arguments change while the buffers stay 8 x 6, so each call has to fail before it
      // touches a pixel. The INT32_MAX wide case has a rectangle that fits its image, and is
      // expected to fail on memory instead.
      call.size = bad.size;
      call.roi = bad.roi;
      EXPECT_EQ(call.run(), bad.status) << "case " << &bad - kCases;
    }
    // The size is {0, 0} as well, so PX_ERR_NULL_PTR shows that null pointers are reported ahead
    // of a bad size.
    for (int null = 0; null < 4; ++null) {
      EXPECT_EQ(px_denoise_edge_preserving_u8(
                    null == 0 ? nullptr : call.src.data(), 8, null == 1 ? nullptr : call.dst.data(), 8,
                    {0, 0}, null == 2 ? nullptr : &call.roi, 20, null == 3 ? nullptr : call.work.data()),
                PX_ERR_NULL_PTR);
    }
    EXPECT_TRUE(call.dst.unwritten());
    EXPECT_TRUE(call.work.unwritten());
  });
}

TEST(EdgePreservingDenoise, ReportsAFailedBoxFilterBeforeWritingTheDestination) {
  for_each_level([] {
    Call bottom_up({8, 6}, {0, 0, 8, 6}, {.bottom_up = true});
    EXPECT_EQ(bottom_up.run(), PX_ERR_STEP);
    EXPECT_TRUE(bottom_up.dst.unwritten());

    const int allocations = fail_each_allocation([] {
      Call call({8, 6}, {0, 0, 8, 6});
      // A zero source gives a zero result, which has to differ from the unwritten sample for the
      // check below to see a successful write.
      call.src.fill([](int, int) { return 0; });
      const PxStatus status = call.run();
      EXPECT_EQ(call.dst.unwritten(), status != PX_OK);
      return status;
    });
    EXPECT_EQ(allocations, 1);
  });
}

}  // namespace
}  // namespace px::test

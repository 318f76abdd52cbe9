// Whole ratios of 8-bit samples: the direct path, and the cases just outside it, give the scaled sum exactly.
#include <algorithm>
#include <cfenv>

#include "resize/area/kernels.h"
#include "resize/area_driver.h"
#include "support/allocations.h"
#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

using Bytes = Image<uint8_t>;

PxStatus reduce(const Bytes& src, Bytes& dst, int channels, PxSize window, double normaliser) {
  // The pack carries a stride for the three-channel kernel alone; the other two take no such
  // argument.
  const auto run = [&](auto& kernel, auto... stride) {
    return kernel(src.data(), dst.data(), src.step(), dst.step(), src.size().width, src.size().height,
                  dst.size().width, dst.size().height, window.width, window.height, normaliser, stride...,
                  PX_RSZ_AREA_WHOLE);
  };
  if (channels == 3) return run(PX_AT_LEVEL(rsz_area_u8c3), 3);
  return run(channels == 1 ? PX_AT_LEVEL(rsz_area_u8c1) : PX_AT_LEVEL(rsz_area_u8c4));
}

// The source is `missing` columns and rows short of what the destination covers.
void expect_scaled_sums(PxSize size, int channels, PxSize window, double normaliser, PxSize missing = {}) {
  Random random(size.width);
  const Layout& layout = kLayouts[random.between(0, std::size(kLayouts) - 1)];
  Bytes src({size.width * window.width - missing.width, size.height * window.height - missing.height},
            channels, layout);
  // A reciprocal's error grows with the sum, so all but the first row of windows are bright.
  src.fill([&](int, int y) { return random.between(y < window.height ? 0 : 240, 255); });
  // Gives the expected sample from an integer sum, so the only rounding is in the last step. With
  // three channels and windows two wide, sample 7 is channel 1 of pixel 2, whose window starts at
  // column 4.
  const auto scaled_sum = [&](int i, int y) {
    const int left = i / channels * window.width, top = y * window.height;
    int sum = 0;
    // Cutting the window at the source's edge makes the missing samples count as 0, while the
    // normaliser still divides by the whole window. Two samples of 255 left of a 2 x 2 window give
    // 510 * 0.25 = 127.5, hence 128.
    for (int v = top; v < std::min(top + window.height, src.size().height); ++v) {
      for (int u = left; u < std::min(left + window.width, src.size().width); ++u)
        sum += src.at(u * channels + i % channels, v);
    }
    // The sum is not negative, so adding 0.5 and truncating rounds halves up.
    return static_cast<int>(sum * normaliser + 0.5);
  };
  for_each_level([&] {
    Bytes dst(size, channels, layout);
    EXPECT_EQ(reduce(src, dst, channels, window, normaliser), PX_OK);
    EXPECT_TRUE(dst.matches(scaled_sum))
        << window.width << " x " << window.height << ", " << channels << " channels";
  });
}

TEST(AreaSmallRatios, EachWindowAndLayoutGivesTheScaledSum) {
  Random random;
  for (const int channels : {1, 3, 4}) {
    for (int i = 0; i < 25; ++i) {
      // The 25 rounds go through each window from 1 x 1 to 5 x 5 once.
      const PxSize window{1 + i % 5, 1 + i / 5};
      expect_scaled_sums({random.between(16, 65), 2}, channels, window, 1.0 / window.width / window.height);
    }
  }
  expect_scaled_sums({960, 3}, 3, {2, 2}, 0.25);
}

TEST(AreaSmallRatios, ANormaliserJustTooSmallRoundsHalvesDown) {
  // A sum of 2 gives 0.499999998, which rounds to 0, where a normaliser of exactly 0.25 gives 1.
  // The largest sum, 1020, is off by about a millionth, so only exact halves change. A path that
  // takes any 2 x 2 window for a plain quarter fails here.
  expect_scaled_sums({40, 2}, 3, {2, 2}, 0.25 - 1e-9);
}

TEST(AreaSmallRatios, WhatLiesPastTheSourceCountsAsZero) {
  for (const PxSize missing : {PxSize{1, 0}, {0, 1}}) expect_scaled_sums({32, 2}, 3, {2, 2}, 0.25, missing);
}

TEST(AreaSmallRatios, AllocateLikeAnyOther) {
  Bytes src({32, 2}), dst({16, 1});
  for_each_level([&] {
    // The expected count is 1 at each level, whether or not the level has a direct path.
    EXPECT_EQ(fail_each_allocation([&] { return reduce(src, dst, 1, {2, 2}, 0.25); }), 1);
  });
}

// Level 0 has no direct path. Regions start anywhere and need not hold a whole number of windows, and a
// destination narrower than a block takes the general path at every level.
TEST(AreaSmallRatios, GiveTheGeneralPathsBytesInEveryRoundingMode) {
  struct Format {
    int channels, stride;
  };
  Random random;
  for (int round = 0; round < 400; ++round) {
    const PxSize window{random.between(1, 4), random.between(1, 4)};
    const Format format = random.one_of<Format>({{1, 1}, {3, 3}, {4, 4}, {3, 4}});
    // Drawing from two ranges keeps narrow destinations common. A single draw from 1 to 70 would
    // give a width below 16 only about one time in five.
    const PxSize dst_size{random.one_of({random.between(1, 15), random.between(16, 70)}),
                          random.between(1, 5)};
    // A region of less than one window would leave nothing.
    const PxSize short_by{dst_size.width > 1 ? random.between(0, window.width - 1) : 0,
                          dst_size.height > 1 ? random.between(0, window.height - 1) : 0};
    const PxRect roi{random.between(0, 5), random.between(0, 3),
                     dst_size.width * window.width - short_by.width,
                     dst_size.height * window.height - short_by.height};
    const PxSize src_size{roi.x + roi.width + random.between(0, 3),
                          roi.y + roi.height + random.between(0, 3)};
    const Layout& layout = kLayouts[random.between(0, std::size(kLayouts) - 1)];
    Bytes src(src_size, format.stride, layout);
    src.randomize(random);
    const int mode = random.one_of({FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO});
    const auto reduce = [&](auto& driver, const Bytes& dst) {
      // The driver takes the region by pointer and may change it, so each run gets its own copy.
      PxRect clipped = roi;
      // The mode is set just around the driver and put back at once, so that the comparisons and
      // the other tests run with rounding to nearest.
      std::fesetround(mode);
      const PxStatus status =
          driver(src.data(), src_size, src.step(), &clipped, dst.data(), dst.step(), dst_size,
                 1.0 / window.width, 1.0 / window.height, format.stride, format.channels, PX_RSZ_U8, 0);
      std::fesetround(FE_TONEAREST);
      return status;
    };
    Bytes general(dst_size, format.stride, layout);
    // The reference is made in the same rounding mode as the results, since the general path's own
    // bytes may depend on the mode.
    ASSERT_EQ(reduce(rsz_area_driver_lv01, general), PX_OK);
    for_each_level([&] {
      const Bytes dst(dst_size, format.stride, layout);
      EXPECT_EQ(reduce(PX_AT_LEVEL(rsz_area_driver), dst), PX_OK);
      EXPECT_TRUE(dst.equals(general))
          << window.width << " x " << window.height << " windows, " << format.channels << " channels in "
          << format.stride << ", rounding mode " << mode << ", round " << round;
    });
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace px::test

// Whole ratios of 8-bit samples: the direct path, and the cases just outside it, give the scaled sum exactly.
#include <algorithm>

#include "resize/area/kernels.h"
#include "support/allocations.h"
#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

using Bytes = Image<uint8_t>;

PxStatus reduce(const Bytes& src, Bytes& dst, int channels, PxSize window, double normaliser) {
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
  const auto scaled_sum = [&](int i, int y) {
    const int left = i / channels * window.width, top = y * window.height;
    int sum = 0;
    for (int v = top; v < std::min(top + window.height, src.size().height); ++v) {
      for (int u = left; u < std::min(left + window.width, src.size().width); ++u)
        sum += src.at(u * channels + i % channels, v);
    }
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
      const PxSize window{1 + i % 5, 1 + i / 5};
      expect_scaled_sums({random.between(16, 65), 2}, channels, window, 1.0 / window.width / window.height);
    }
  }
  expect_scaled_sums({960, 3}, 3, {2, 2}, 0.25);
}

TEST(AreaSmallRatios, ANormaliserJustTooSmallRoundsHalvesDown) {
  expect_scaled_sums({40, 2}, 3, {2, 2}, 0.25 - 1e-9);
}

TEST(AreaSmallRatios, WhatLiesPastTheSourceCountsAsZero) {
  for (const PxSize missing : {PxSize{1, 0}, {0, 1}}) expect_scaled_sums({32, 2}, 3, {2, 2}, 0.25, missing);
}

TEST(AreaSmallRatios, AllocateLikeAnyOther) {
  Bytes src({32, 2}), dst({16, 1});
  for_each_level([&] {
    EXPECT_EQ(fail_each_allocation([&] { return reduce(src, dst, 1, {2, 2}, 0.25); }), 1);
  });
}

}  // namespace
}  // namespace px::test

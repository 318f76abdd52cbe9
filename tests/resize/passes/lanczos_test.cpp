// The Lanczos table and weights, and the orders of addition at the image's edges.
#include <numbers>

#include "resize/pixel_formats.h"
#include "resize/tables/kernels.h"

namespace px::test {
namespace {

// Returns six weights for each fraction, one position after another, so the base tap of position p
// is at 6 * p + 2.
std::vector<float> weights_for(const std::vector<float>& fractions) {
  const Image<float> weights({static_cast<int32_t>(fractions.size()), 1}, 6);
  PX_AT_LEVEL(rsz_lanczos_coef)(fractions.data(), fractions.size(), weights.data(), rsz_lanczos3_table);
  return weights.samples();
}

TEST(LanczosWeights, TheTableSamplesTheKernel) {
  EXPECT_EQ(rsz_lanczos3_table[0], 1);
  for (int i = 1; i < kLanczosTableSize; ++i) {
    const double angle = std::numbers::pi * i / 100;
    // The table has 100 entries to a unit of distance. At whole distances the sine of a rounded pi
    // is not quite 0, so the exact zeros are asked for separately; entry 50 is 3 * 1 * 0.5 / (pi /
    // 2)^2, about 0.608.
    const bool zero = i % 100 == 0 || i > 300;
    EXPECT_NEAR(rsz_lanczos3_table[i], zero ? 0 : 3 * std::sin(angle) * std::sin(angle / 3) / (angle * angle),
                zero ? 0 : 1e-7)
        << i;
  }
}

TEST(LanczosWeights, AWholePositionTakesOneSample) {
  const std::vector<float> one_sample{0, 0, 1, 0, 0, 0}, just_below = weights_for({-1e-7f});
  EXPECT_EQ(weights_for({0}), one_sample);
  for (int tap = 0; tap < 6; ++tap) EXPECT_NEAR(just_below[tap], one_sample[tap], 2e-7);
}

TEST(LanczosWeights, AreSummedInAnOrderThatGoesByPosition) {
  // The three fractions are equal, so only the place in the batch can change a weight. The
  // expected values are one float step apart.
  const std::vector<float> weights = weights_for({0.005f, 0.005f, 0.005f});
  EXPECT_EQ(weights[2], 0.999912262f);
  EXPECT_EQ(weights[6 + 2], 0.999912202f);
  EXPECT_EQ(weights[12 + 2], 0.999912143f);
}

// One column of a row of eight ones, whose weights are therefore its products.
float column_of_ones(int roi_x, int pixel, const RszSixTapWeights& weights) {
  const Image<float> row(std::vector<float>(8, 1));
  // Offsets count from the region's first pixel, not the image's. The pass also gets the number of
  // samples before and after that point, which tells it where the image ends.
  const int32_t offset = pixel - roi_x;
  float out = NAN;
  PX_AT_LEVEL(rsz_lanczos_hpass_f32c1)
  (row.data() + roi_x, &offset, weights.data(), &out, 1, roi_x, 8 - roi_x);
  return out;
}

TEST(LanczosEdges, FoldTheOuterWeightsAndAddInTheirOwnOrders) {
  // Floats are 8 apart above 2^26 and 4 apart below it, so a 1 added to it is lost. In the second
  // case a plain sum from the left would lose the 1 and give 3; the expected 4 keeps the folded
  // weight apart from the big ones.
  constexpr float kBig = 1 << 26;
  const struct {
    // Pixels 5 and 6 appear with two region starts: the taps are the same, but the sum changes, so
    // the order depends on the region as well as on the image's edge.
    int roi_x, pixel;
    RszSixTapWeights weights;
    float sum;
  } cases[] = {
      {0, 0, {kBig, 1, -kBig, kBig, -kBig, 3}, 3}, {0, 0, {0, 0, 1, kBig, -kBig, 3}, 4},
      {0, 1, {0, 1, kBig, 1, -kBig, 2}, 3},        {1, 1, {0, 1, kBig, 1, -kBig, 2}, 3},
      {0, 5, {kBig, -kBig, 2, 1, 4, 0}, 6},        {1, 5, {kBig, -kBig, 2, 1, 4, 0}, 7},
      {0, 6, {kBig, -kBig, 1, kBig, -kBig, 2}, 2}, {3, 6, {kBig, -kBig, 1, kBig, -kBig, 2}, 3},
      {0, 7, {1, 2, kBig, 1, -kBig, 4}, 7},
  };
  for_each_level([&] {
    for (const auto& [roi_x, pixel, weights, sum] : cases)
      EXPECT_EQ(column_of_ones(roi_x, pixel, weights), sum) << "pixel " << pixel << " from " << roi_x;
    // Inside, level 5 adds floats from left to right.
    EXPECT_EQ(column_of_ones(0, 3, {5, 1, 5, -kBig, 3, kBig}), px_dispatch_level == PX_LEVEL_AVX ? 16 : 13);
  });
}

}  // namespace
}  // namespace px::test

// The area kernels' exact arithmetic: rounding, the order of additions and the largest sums.
#include "resize/area/kernels.h"

#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

// The first pixel of a reduction of `row`, which stands in every channel.
template <class T, class... Stride>
T first_pixel(auto& kernel, int channels, const std::vector<T>& row, double ratio, RszAreaCase ratio_case,
              Stride... stride) {
  const auto width = static_cast<int32_t>(row.size());
  Image<T> src({width, 1}, channels), dst({1, 1}, channels);
  // All the channels hold the same row, so the sum read from the last one should not depend on the
  // channel.
  src.fill([&](int i, int) { return row[i / channels]; });
  // The normaliser is 1, so the result is the bare sum. With one row on each side, both steps can
  // be 0.
  EXPECT_EQ(kernel(src.data(), dst.data(), 0, 0, width, 1, 1, 1, ratio, 1, 1, stride..., ratio_case), PX_OK);
  return dst.at(channels - 1);
}

TEST(AreaKernels, EachLayoutAndLevelHasItsOrderOfAdditions) {
  // Floats near 1e8 lie 8 apart, so 1e8 + 1 is 1e8 again. Added by column, the first row loses the
  // three ones before -1e8 and gives 3. In four partial sums the large values meet in one and
  // cancel, and the other three hold 2 each, which gives 6. The closing 0 is a column for the
  // fractional ratios to reach, and adds nothing at any weight.
  const std::vector<float> eight{1e8, 1, 1, 1, -1e8, 1, 1, 1, 0}, four{1e8, 1, -1e8, 1, 0};
  const struct {
    const std::vector<float>& row;
    double ratio;
    RszAreaCase ratio_case;
    float c1, by_column, c3_in_partials, c4_in_partials;
  } cases[] = {
      {eight, 8, PX_RSZ_AREA_WHOLE, 6, 3, 6, 6},    {eight, 8, PX_RSZ_AREA_FRAC_Y, 3, 3, 6, 6},
      {eight, 8.5, PX_RSZ_AREA_FRAC_X, 6, 3, 6, 6}, {four, 4, PX_RSZ_AREA_WHOLE, 1, 1, 1, 1},
      {four, 4.5, PX_RSZ_AREA_FRAC_XY, 1, 1, 1, 0},
  };
  for_each_level([&] {
    // Only the kernels of three and four channels change their order with the level; the results
    // for one channel are the same at each.
    const bool partials = px_dispatch_level >= PX_LEVEL_SSE41;
    for (const auto& c : cases) {
      SCOPED_TRACE(&c - cases);
      EXPECT_EQ(first_pixel(PX_AT_LEVEL(rsz_area_f32c1), 1, c.row, c.ratio, c.ratio_case), c.c1);
      EXPECT_EQ(first_pixel(PX_AT_LEVEL(rsz_area_f32c3), 3, c.row, c.ratio, c.ratio_case, 3),
                partials ? c.c3_in_partials : c.by_column);
      EXPECT_EQ(first_pixel(PX_AT_LEVEL(rsz_area_f32c4), 4, c.row, c.ratio, c.ratio_case),
                partials ? c.c4_in_partials : c.by_column);
    }
  });
}

TEST(AreaKernels, OneChannelPartialSumsOfWholeRatiosStartAtAMultipleOfFour) {
  // The second run starts at column 11. Dealt from 12, the two large values meet and cancel.
  std::vector<float> row(22, 1);
  row[12] = 1e8, row[16] = -1e8;
  const Image<float> src(row);
  for_each_level([&] {
    Image<float> dst({2, 1});
    PX_AT_LEVEL(rsz_area_f32c1)(src.data(), dst.data(), 0, 0, 22, 1, 2, 1, 11, 1, 1, PX_RSZ_AREA_WHOLE);
    // The first run is eleven ones. The second has nine, and 8 remain because the 1 of column 11
    // is lost beside 1e8. Partial sums dealt from column 11 would keep all nine, and adding column
    // by column would leave 5, from columns 17 to 21.
    EXPECT_EQ(dst.samples(), (std::vector<float>{11, 8}));
  });
}

TEST(AreaKernels, RoundHalvesUpAndIgnoreAnUnknownCase) {
  const Image<uint8_t> src(std::vector<uint8_t>{0, 1, 2, 3, 0, 0, 254, 255});
  for_each_level([&] {
    Image<uint8_t> dst({4, 1});
    const auto halve = [&](int32_t ratio_case) {
      return PX_AT_LEVEL(rsz_area_u8c1)(src.data(), dst.data(), 0, 0, 8, 1, 4, 1, 2, 1, 0.5,
                                        static_cast<RszAreaCase>(ratio_case));
    };
    // An unknown case still returns PX_OK, so the status does not tell a caller that nothing was
    // written.
    EXPECT_EQ(halve(4), PX_OK);
    EXPECT_TRUE(dst.unwritten());
    for (const RszAreaCase ratio_case : {PX_RSZ_AREA_WHOLE, PX_RSZ_AREA_FRAC_X}) {
      EXPECT_EQ(halve(ratio_case), PX_OK);
      // The means are 0.5, 2.5, 0 and 254.5. Rounding halves to even would give 0, 2, 0 and 254.
      EXPECT_EQ(dst.samples(), (std::vector<uint8_t>{1, 3, 0, 255}));
    }
  });
}

// A step of 0 makes one row a tall image.
template <class T>
void expect_white_stays(auto& kernel, int32_t width, int32_t rows, double y_ratio, RszAreaCase ratio_case) {
  constexpr T kWhite = std::numeric_limits<T>::max();
  const Image<T> src(std::vector<T>(width, kWhite));
  Image<T> dst({1, 1});
  kernel(src.data(), dst.data(), 0, 0, width, rows, 1, 1, width, y_ratio, 1 / (width * y_ratio), ratio_case);
  EXPECT_EQ(dst.at(0), kWhite) << width << " x " << rows;
}

TEST(AreaKernels, WhiteSurvivesTheLargestAreas) {
  for_each_level([] {
    // The sum is 7680 * 4320 * 255 = 8,460,288,000, which is more than 32 bits hold.
    expect_white_stays<uint8_t>(PX_AT_LEVEL(rsz_area_u8c1), 7680, 4320, 4320, PX_RSZ_AREA_WHOLE);
    // 65,536 samples of 65,535 add up to 4,294,901,760, which still fits an unsigned 32-bit sum
    // but not a signed one.
    expect_white_stays<uint16_t>(PX_AT_LEVEL(rsz_area_u16c1), 256, 256, 256, PX_RSZ_AREA_WHOLE);
    // Here a single column already adds up to 9,174,900,000, so even the column sums outgrow 32
    // bits.
    expect_white_stays<uint16_t>(PX_AT_LEVEL(rsz_area_u16c1), 9, 140'000, 140'000, PX_RSZ_AREA_WHOLE);
    // The last of the 2001 rows counts for half, so the weights add up to 2000.5.
    expect_white_stays<uint16_t>(PX_AT_LEVEL(rsz_area_u16c1), 1, 2001, 2000.5, PX_RSZ_AREA_FRAC_Y);
  });
}

}  // namespace
}  // namespace px::test

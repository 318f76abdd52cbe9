// What a whole filter does not show of its kernels: their buffers, their limits and the memory that they
// touch.
#include <cfenv>

#include "fixed_filters/box.h"
#include "fixed_filters/column_passes.h"
#include "fixed_filters/derivative3x3.h"
#include "fixed_filters/gauss.h"
#include "fixed_filters/high_pass.h"
#include "fixed_filters/laplace.h"
#include "fixed_filters/row_drivers.h"
#include "fixed_filters/sobel5x5.h"
#include "fixed_filters/whole_image.h"

namespace px::test {
namespace {

// Runs `body` at each level with the thread rounding in `mode`.
void in_rounding_mode(int mode, const std::function<void()>& body) {
  std::fesetround(mode);
  for_each_level(body);
  std::fesetround(FE_TONEAREST);
}

TEST(Kernels, TouchNothingForACountBelowOne) {
  const Image<uint16_t> image({8, 1});
  uint16_t* const unreadable = image.data() + 8;
  for_each_level([&] {
    for (int32_t count : {0, -1, -4, INT32_MIN}) {
      PX_AT_LEVEL(fix_coldiff_f32)(unreadable, unreadable, count, 16);
      PX_AT_LEVEL(fix_box5x5_colsum_update_u8)(unreadable, unreadable, count, 16);
      PX_AT_LEVEL(fix_edge3x3_hsum_s16c3in4)(unreadable, unreadable, count);
      PX_AT_LEVEL(fix_hipass5x5_out_f32c4)(unreadable, unreadable, unreadable, count);
      PX_AT_LEVEL(fix_sobel5x5_rows_diff_u8)(unreadable, unreadable, count);
      PX_AT_LEVEL(fix_laplace5x5_rows_s16c4)(unreadable, unreadable, unreadable, unreadable, count);
      PX_AT_LEVEL(fix_laplace5x5_f32_rows_c4)(unreadable, unreadable, unreadable, unreadable, count);
      PX_AT_LEVEL(fix_laplace5x5_f32_sum)
      (unreadable, unreadable, unreadable, unreadable, unreadable, unreadable, count);
      PX_AT_LEVEL(fix_gauss5x5_u16c3)(unreadable, 16, unreadable, 16, count, 1);
      PX_AT_LEVEL(fix_box3x3_u16c3in4)(unreadable, 16, unreadable, 16, count, 1);
    }
  });
  EXPECT_TRUE(image.unwritten());
}

TEST(Kernels, ColumnPassesWriteTheirCountAndFloatOnesPadIt) {
  // Rounding down, the difference of two zeros would be -0.
  in_rounding_mode(FE_DOWNWARD, [] {
    const Image<int16_t> lowest(std::vector<int16_t>(5, INT16_MIN));
    Image<int32_t> sums({5, 1});
    PX_AT_LEVEL(fix_colsum121_s16)(lowest.data(), sums.data(), 5, 0);
    EXPECT_EQ(sums.samples(), std::vector<int32_t>(5, 0));

    const Image<float> floats(std::vector<float>(5, 1));
    Image<uint32_t> bits({9, 1});
    PX_AT_LEVEL(fix_coldiff_f32)(floats.data(), bits.data(), 5, 0);
    EXPECT_TRUE(bits.matches(
        [&](int i, int) { return i < 5 ? 0x8000'0000 : (i < 8 ? 0 : bits.unwritten_sample()); }));
  });
}

// Rows that overlap will do, and so will one buffer for three profiles.
void run(FixColumnPass& pass, const void* src, void* buffer, int32_t count) { pass(src, buffer, count, 0); }
void run(FixRowPass& pass, const void* src, void* buffer, int32_t count) { pass(src, buffer, count); }
void run(FixProfilePass& pass, const void* src, void* buffer, int32_t count) {
  pass(src, buffer, buffer, buffer, count);
}

TEST(Kernels, OnlySomePassesPadTheirBuffers) {
  for_each_level([] {
    // Whether the pass zeroes the end of the 16 bytes that its last element lies in.
    const auto pads = [](auto& pass, int32_t count = 1) {
      const Image<uint8_t> src(std::vector<uint8_t>(80, 1));
      Image<uint32_t> buffer({4, 1});
      run(pass, src.data(), buffer.data(), count);
      EXPECT_TRUE(buffer.at(3) == 0 || buffer.at(3) == buffer.unwritten_sample());
      return buffer.at(3) == 0;
    };
    const bool has_256_bits = px_dispatch_level == PX_LEVEL_AVX;
    EXPECT_FALSE(pads(PX_AT_LEVEL(fix_colsum3_u8)));
    EXPECT_EQ(pads(PX_AT_LEVEL(fix_colsum3_f32)), !has_256_bits);
    EXPECT_TRUE(pads(PX_AT_LEVEL(fix_box5x5_colsum_init_s16)));
    EXPECT_EQ(pads(PX_AT_LEVEL(fix_box5x5_colsum_init_f32)), !has_256_bits);
    EXPECT_FALSE(pads(PX_AT_LEVEL(fix_box5x5_colsum_update_f32)));
    EXPECT_TRUE(pads(PX_AT_LEVEL(fix_sobel5x5_rows_diff_u8)));
    EXPECT_FALSE(pads(PX_AT_LEVEL(fix_sobel5x5_rows_smooth_f32)));
    EXPECT_TRUE(pads(PX_AT_LEVEL(fix_gauss5x5_rows_u8c4), 4));
    EXPECT_TRUE(pads(PX_AT_LEVEL(fix_laplace5x5_f32_rows_c3), 3));
    EXPECT_FALSE(pads(PX_AT_LEVEL(fix_laplace5x5_rows_u8c4), 4));
  });
}

TEST(Kernels, BoxOutputsRoundEveryPossibleSumToNearest) {
  for (const auto& [side, output] :
       {std::pair{3, MEMBERS(fix_box3x3_out_u8c1)}, {5, MEMBERS(fix_box5x5_out_u8c1)}}) {
    // Columns that rise by one every `side` elements give each sum in turn.
    const int area = side * side, count = 255 * area + 1;
    Image<uint16_t> columns({count + side - 1, 1});
    columns.fill([&](int i, int) { return i / side; });
    for_each_level([&] {
      Image<uint8_t> dst({count, 1});
      output(columns.data(), dst.data(), count);
      EXPECT_TRUE(dst.matches([&](int sum, int) { return (sum + area / 2) / area; }));
    });
  }
}

TEST(Kernels, SixteenBitDifferencesSaturateAndSumsWrap) {
  for_each_level([] {
    const auto output = [](FixRowOutput& kernel, std::array<int16_t, 3> columns) {
      int16_t result;
      kernel(columns.data(), &result, 1);
      return result;
    };
    EXPECT_EQ(output(PX_AT_LEVEL(fix_scharr_out_hdiff_s16c1), {-30000, 0, 30000}), 32767);
    EXPECT_EQ(output(PX_AT_LEVEL(fix_sobel3x3_out_hdiff_s16c1), {-30000, 0, 30000}), -32768);
    EXPECT_EQ(output(PX_AT_LEVEL(fix_scharr_out_hsum_s16c1), {2048, 2048, 2048}), -32768);

    // The row of weight 0 is not read.
    const int16_t zero = 0, large = 20000;
    int16_t result;
    PX_AT_LEVEL(fix_sobel5x5_sum_diff_s16c1)(&zero, &zero, nullptr, &large, &zero, &result, 1);
    EXPECT_EQ(result, -25536);
  });
}

TEST(Kernels, OnlyThoseThatScaleInFloatFollowTheRoundingMode) {
  in_rounding_mode(FE_TOWARDZERO, [] {
    const auto mean_of_ones = [](FixImageFilter& filter, int pixel) {
      const std::vector<uint16_t> ones(5 * pixel, 1);
      uint16_t dst[4];
      filter(ones.data() + 2 * pixel, 0, dst, 0, 1, 1);
      return dst[0];
    };
    EXPECT_EQ(mean_of_ones(PX_AT_LEVEL(fix_box5x5_u16c1), 1), 0);
    EXPECT_EQ(mean_of_ones(PX_AT_LEVEL(fix_box5x5_u16c3), 3), 1);
    EXPECT_EQ(mean_of_ones(PX_AT_LEVEL(fix_box5x5_u16c3in4), 4), 0);

    const int32_t profile = 228;  // 5 x 228 / 571 is just under 2.
    int16_t result;
    PX_AT_LEVEL(fix_gauss5x5_sum_s16c1)(&profile, &profile, &profile, &profile, &profile, &result, 1);
    EXPECT_EQ(result, 1);
  });
}

TEST(Kernels, FourthElementsKeepTheirBits) {
  for_each_level([] {
    constexpr uint32_t kSignallingNan = 0x7f80'0001;
    const Image<float> columns(std::vector<float>(28, 3));
    Image<uint32_t> dst(std::vector<uint32_t>(20, kSignallingNan));
    PX_AT_LEVEL(fix_box3x3_out_f32c3in4)(columns.data(), dst.data(), 20);
    EXPECT_TRUE(dst.matches([](int i, int) { return i % 4 == 3 ? kSignallingNan : 0x3f80'0000; }));

    // This one does not even touch them: both images end before their last.
    const Image<uint16_t> src(std::vector<uint16_t>(11, 7));
    Image<uint16_t> pixel({3, 1});
    PX_AT_LEVEL(fix_box3x3_u16c3in4)(src.data() + 4, 0, pixel.data(), 0, 1, 1);
    EXPECT_EQ(pixel.samples(), std::vector<uint16_t>(3, 7));
  });
}

}  // namespace
}  // namespace px::test

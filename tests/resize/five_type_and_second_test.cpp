// Literal cases that tell the forms, orders and roundings of the five-type and the second set's passes apart.
#include "resize/linear5t_passes.h"
#include "resize/one_sample.h"
#include "resize/second_set.h"

namespace px::test {
namespace {

// What a vertical pass makes of the first channel.
template <class T, size_t Taps, class Pass, class Weight>
T combined(Pass& pass, Weight weight, const std::array<float, Taps>& rows) {
  // The rows and the destination hold three samples although the count is one, and what the pass
  // does with the other two is not looked at.
  return combine_like_rows<T>(pass, 1, weight, rows, 3)[0];
}

TEST(FiveTypePasses, BlendFloatsInTheOtherFormOnlyContiguouslyAtLevel5) {
  // Rows 1 and 6 at weight 0.9f part the two forms. In a + (b - a) * w the product 5 * 0.9f rounds
  // up to 4.5 and the sum is 5.5. In a * (1 - w) + b * w the product 6 * 0.9f rounds down, and the
  // sum ends one float lower.
  const float just_below = std::nextafter(5.5f, 0.0f);
  const auto blend = [](auto& pass) { return combined<float, 2>(pass, 0.9f, {1, 6}); };
  for_each_level([&] {
    EXPECT_EQ(blend(PX_AT_LEVEL(rsz_linear5t_vpass_f32)),
              px_dispatch_level == PX_LEVEL_AVX ? just_below : 5.5f);
    EXPECT_EQ(blend(PX_AT_LEVEL(rsz_linear5t_vpass_f32c3in4)), 5.5f);
  });
  EXPECT_EQ(blend(rsz_linear5t_vpass_f32_second), 5.5f);
  EXPECT_EQ(blend(rsz_linear_vpass_f32_second), just_below);
  EXPECT_EQ(blend(rsz_linear_vpass_f32c3in4_second), just_below);
}

TEST(FiveTypePasses, RoundByTheirSetsRuleAndSaturate) {
  // The spacing of floats just below a half. The cases in these steps find where a set begins to
  // round up to 1: the signed levels still do so five steps below, the second set at three but not
  // at five.
  constexpr float kUlp = 0x1p-25;
  const struct {
    float value;
    int u16_levels_0_to_3, u16_levels_4_and_5, u16_second, s16_levels, s16_second;
  } cases[] = {
      {2.5, 3, 2, 3, 3, 3},
      {-2.5, 0, 0, 0, -3, -3},
      {0.5f - 3 * kUlp, 1, 0, 1, 1, 1},
      {0.5f - 5 * kUlp, 1, 0, 0, 1, 0},
      {0.5f - 6 * kUlp, 0, 0, 0, 0, 0},
      {-(0.5f - 5 * kUlp), 0, 0, 0, -1, 0},
      {32767.5, 32768, 32767, 32768, 32767, 32767},
      {3e9, 65535, 65535, 65535, 32767, 32767},
      {-2147483000.f, 0, 0, 0, -32768, -32768},
      {NAN, 0, 0, 0, -32768, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Equal rows at weight zero blend to the value itself, so only the conversion shows.
    const std::array<float, 2> rows{c.value, c.value};
    for_each_level([&] {
      EXPECT_EQ(combined<uint16_t>(PX_AT_LEVEL(rsz_linear5t_vpass_u16), 0.0f, rows),
                px_dispatch_level < PX_LEVEL_SSE41 ? c.u16_levels_0_to_3 : c.u16_levels_4_and_5);
      EXPECT_EQ(combined<int16_t>(PX_AT_LEVEL(rsz_linear5t_vpass_s16), 0.0f, rows), c.s16_levels);
    });
    EXPECT_EQ(combined<uint16_t>(rsz_linear5t_vpass_u16_second, 0.0f, rows), c.u16_second);
    EXPECT_EQ(combined<int16_t>(rsz_linear5t_vpass_s16_second, 0.0f, rows), c.s16_second);
  }
}

TEST(SecondSet, AddsFromLeftToRightButSignedRowsFromTheSecond) {
  const std::vector<float> four{1, 0x3p-24, 0x1p24, -0x1p24}, six{5, 1, 5, -0x1p26, 3, 0x1p26};
  // From the left, 1 + 0x3p-24 lies above 1, so adding 2^24 rounds to 2^24 + 2 and leaves 2. From
  // the second row, the small term vanishes in 2^24, the big ones cancel, and the 1 added last
  // remains.
  EXPECT_EQ((combined<uint8_t, 4>(rsz_weighted4_vpass_u8_second, four.data(), {1, 1, 1, 1})), 2);
  EXPECT_EQ((combined<int16_t, 4>(rsz_weighted4_vpass_s16_second, four.data(), {1, 1, 1, 1})), 1);
  // Near 2^26 floats are 4 apart, so from the left 11 becomes 12, then 15 becomes 16. Starting at
  // the second row gives 8, then 12, and the 5 added last makes 17.
  EXPECT_EQ((combined<float, 6>(rsz_sixtap_vpass_f32_second, six.data(), {1, 1, 1, 1, 1, 1})), 16);
  EXPECT_EQ((combined<int16_t, 6>(rsz_sixtap_vpass_s16c3in4_second, six.data(), {1, 1, 1, 1, 1, 1})), 17);

  const LikeColumns<int16_t, float> row(std::vector<int16_t>(6, 1), six, 1, 1);
  rsz_sixtap_hpass_s16c1_second(row.src.data(), row.offsets.data(), row.weights.data(), row.out.data(), 1);
  EXPECT_EQ(row.out.at(0), 16);
}

TEST(SecondSet, TakesAnyPixelStrideAsItIs) {
  const LikeColumns<uint8_t, float> row({1, 2, 4, 8}, {1, 1, 1, 1}, 1, 5);
  rsz_weighted4_hpass_u8c3_second(row.src.data(), 1, 5, row.offsets.data(), row.weights.data(),
                                  row.out.data());
  // Only one of each tap adds up to 1 + 2 + 4 + 8 = 15.
  EXPECT_EQ(row.out.at(2), 15);
}

}  // namespace
}  // namespace px::test

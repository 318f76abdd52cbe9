// Literal cases that tell the forms and roundings of the five-type and the second set's passes apart.
#include "resize/passes/one_sample.h"
#include "resize/tables/second_set.h"

namespace px::test {
namespace {

TEST(FiveTypePasses, BlendFloatsInTheOtherFormOnlyContiguouslyAtLevel5) {
  // In single precision 1 + (6 - 1) * 0.9f rounds to 5.5, whereas 1 * (1 - 0.9f) + 6 * 0.9f ends
  // one float lower, so an exact comparison tells which form a kernel blends by.
  const float just_below = std::nextafter(5.5f, 0.0f);
  for (const PixelFormat format : kPixelFormats) {
    SCOPED_TRACE(format);
    const auto blend = [&](const auto& slots) {
      return across_rows<Linear5tShape<float>>(slots, format, {1, 6}, {0.9f});
    };
    for_each_level([&] {
      // Of the tested formats only three channels in four is not contiguous, so it alone keeps 5.5
      // at level 5.
      const bool other_form = px_dispatch_level == PX_LEVEL_AVX && format.stride == format.channels;
      EXPECT_EQ(blend(level_kernels().linear.five_type), other_form ? just_below : 5.5f);
    });
    EXPECT_EQ(blend(rsz_kernels_second.linear.five_type), 5.5f);
    EXPECT_EQ(blend(rsz_kernels_second.linear.four_type), just_below);
  }
}

// A blend from 0 to 1 is its fraction.
template <class T>
void expect_rounding(const RszKernelTables& block, float value, int expected) {
  for (const PixelFormat format : kPixelFormats)
    EXPECT_EQ(across_rows<Linear5tShape<T>>(block.linear.five_type, format, {0, 1}, {value}), expected)
        << format;
}

TEST(FiveTypePasses, RoundByTheirSetsRuleAndSaturate) {
  // The spacing of floats from a quarter up to a half. The cases near 0.5 find where each set
  // starts to round up: for uint16_t, 5 steps below still gives 1 at levels 0 to 3 but 0 in the
  // second set, which gives 1 at 3 steps below.
  constexpr float kUlp = 0x1p-25;
  const struct {
    float value;
    // Levels 4 and 5 cut uint16_t toward zero, so 2.5 gives 2. NaN becomes 0 when unsigned and
    // -32768 when signed.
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
    for_each_level([&] {
      expect_rounding<uint16_t>(
          level_kernels(), c.value,
          px_dispatch_level < PX_LEVEL_SSE41 ? c.u16_levels_0_to_3 : c.u16_levels_4_and_5);
      expect_rounding<int16_t>(level_kernels(), c.value, c.s16_levels);
    });
    expect_rounding<uint16_t>(rsz_kernels_second, c.value, c.u16_second);
    expect_rounding<int16_t>(rsz_kernels_second, c.value, c.s16_second);
  }
}

TEST(SecondSet, TakesAnyPixelStrideAsItIs) {
  // The pixels lie five samples apart although the pass filters three channels. With weights of 1
  // the third channel must be 1 + 2 + 4 + 8 = 15.
  const LikeColumns<uint8_t, float> row({1, 2, 4, 8}, {1, 1, 1, 1}, 1, 5);
  rsz_weighted4_hpass_u8c3_second(row.src.data(), 1, 5, row.offsets.data(), row.weights.data(),
                                  row.out.data());
  EXPECT_EQ(row.out.at(2), 15);
}

}  // namespace
}  // namespace px::test

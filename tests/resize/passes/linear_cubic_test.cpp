// The exact arithmetic of the bilinear and cubic row passes.
#include "resize/passes/cubic.h"
#include "resize/passes/linear.h"
#include "resize/passes/one_sample.h"

namespace px::test {
namespace {

TEST(LinearPasses, RoundBytesToASixtyFourthAndThenToWholeHalvesUp) {
  for_each_level([] {
    // The blend is 10 + 128 / 16384, which is 640.5 sixty-fourths and must become 641. Nine
    // samples are one more than eight, so a loop over eight at a time would still leave one to its
    // rest.
    const LikeColumns<uint8_t, int16_t> row({10, 11}, {kQ14One - 128, 128}, 9, 1);
    PX_AT_LEVEL(rsz_linear_hpass_u8c1)
    (row.src.data(), 9, row.offsets.data(), row.weights.data(), row.out.data());
    EXPECT_EQ(row.out.samples(), std::vector<int16_t>(9, 641));
    // Half of 64 sixty-fourths is exactly a half and goes up to 1; one weight step less stays
    // below it and gives 0. The row pass therefore must not round to whole bytes itself, as the
    // column pass does that.
    for (const auto& [weight, expected] : {std::pair{8191, 0}, {8192, 1}}) {
      EXPECT_EQ(combine_like_rows<uint8_t>(PX_AT_LEVEL(rsz_linear_vpass_u8), 17, weight,
                                           std::array<int16_t, 2>{0, 64}, 17),
                std::vector<uint8_t>(17, expected));
    }
  });
}

TEST(LinearPasses, RoundSignedHalvesUpAndKeepTheExtremes) {
  // With two weights of a half the result is the mean. Halves go up, not away from zero, so -0.5
  // gives 0 and -1.5 gives -1. The last two cases need a sum wider than 16 bits.
  const struct {
    std::array<int16_t, 2> samples;
    int16_t mean;
  } cases[] = {
      {{0, -1}, 0}, {{-2, -1}, -1}, {{0, 1}, 1}, {{-32768, -32768}, -32768}, {{32767, 32766}, 32767}};
  for_each_level([&] {
    for (const auto& [samples, mean] : cases) {
      const LikeColumns<int16_t, int16_t> row({samples[0], samples[1]}, {8192, 8192}, 3, 3);
      PX_AT_LEVEL(rsz_linear_hpass_s16c3)
      (row.src.data(), 3, 3, row.offsets.data(), row.weights.data(), row.out.data());
      EXPECT_EQ(row.out.samples(), std::vector<int16_t>(9, mean));
      EXPECT_EQ(combine_like_rows<int16_t>(PX_AT_LEVEL(rsz_linear_vpass_s16), 17, 8192, samples, 17),
                std::vector<int16_t>(17, mean));
    }
  });
}

// At a fraction of 1, a + (b - a) loses a small b, which 0 a + 1 b does not.
TEST(LinearPasses, HaveAFormForFloatsInEachDirection) {
  for_each_level([] {
    const float one = 1;
    // 1 - 1e9 rounds to -1e9 in single precision, so the horizontal form yields 0, while the
    // vertical one yields 0 * 1e9 + 1 * 1 = 1.
    const LikeColumns<float, float> row({1e9f, 1}, {one}, 1, 1);
    PX_AT_LEVEL(rsz_linear_hpass_f32c1)
    (row.src.data(), 1, row.offsets.data(), row.weights.data(), row.out.data());
    EXPECT_EQ(row.out.at(0), 0);
    EXPECT_EQ(
        combine_like_rows<float>(PX_AT_LEVEL(rsz_linear_vpass_f32), 1, &one, std::array{1e9f, 1.f}, 1)[0], 1);
  });
}

TEST(CubicPasses, EvaluateTheBulkAndTheRestInTheirOwnOrders) {
  // The expected values of a case differ by only a few float steps, so they are compared exactly;
  // a tolerance would hide a changed order. The fractions also go outside 0 to 1.
  const struct {
    std::array<float, 4> samples;
    float fraction, bulk, along_row, across_rows;
  } cases[] = {
      {{4.1f, -7.0f, -37.7f, 28.1f}, -0.3f, 3.67054939f, 3.67054987f, 3.67055035f},
      {{-95.2f, 36.7f, -79.0f, -38.4f}, 0.3f, 9.61053467f, 9.61054039f, 9.6105423f},
      {{-63.3f, 2.0f, -3.5f, -18.8f}, 0.7f, 1.95450592f, 1.95450664f, 1.95450282f},
      {{48.4f, 17.1f, -61.1f, 60.2f}, 1.7f, -11.7982864f, -11.7982788f, -11.7983093f},
  };
  for_each_level([&] {
    for (const auto& [samples, t, bulk, along, across] : cases) {
      const std::vector<float> taps(samples.begin(), samples.end());
      const LikeColumns<float, float> gray(taps, {t}, 6, 1), color(taps, {t}, 1, 3);
      PX_AT_LEVEL(rsz_cubic_hpass_f32c1)
      (gray.src.data(), 6, gray.offsets.data(), gray.weights.data(), gray.out.data());
      PX_AT_LEVEL(rsz_cubic_hpass_f32c3)
      (color.src.data(), 1, 3, color.offsets.data(), color.weights.data(), color.out.data());
      // Of six gray columns four go through the bulk and two through the rest. A single pixel of
      // three channels already has the bulk's order.
      EXPECT_EQ(gray.out.samples(), (std::vector{bulk, bulk, bulk, bulk, along, along}));
      EXPECT_EQ(color.out.samples(), std::vector(3, bulk));

      EXPECT_EQ(combine_like_rows<float>(PX_AT_LEVEL(rsz_cubic_vpass_f32), 5, &t, samples, 5),
                (std::vector{bulk, bulk, bulk, bulk, across}));
      // Two pixels of three channels in four are all done in the order of the vertical rest, and
      // the fourth sample of the first pixel stays unwritten.
      EXPECT_EQ(
          combine_like_rows<float>(PX_AT_LEVEL(rsz_cubic_vpass_f32c3in4), 2, t, samples, 7),
          (std::vector{across, across, across, Image<float>::unwritten_sample(), across, across, across}));
    }
  });
}

// The second set has no bulk.
template <class T>
void check_cubic_orders_of_whole_samples(decltype(lv01::CubicPasses<T>::hpass_c1_bulk)& bulk_pass) {
  SCOPED_TRACE(testing::Message() << "samples of " << sizeof(T));
  // These samples fit every tested type, so one pair of sums serves them all. The exact result at
  // 0.3 is 159.836, and the two orders end on neighbouring floats around it.
  const std::vector<T> taps{12, 200, 37, 141};
  constexpr float kFraction = 0.3f, kBulk = 159.835999f, kRest = 159.835983f;
  const auto filtered = [&](const RszKernelTables& block, int channels) {
    return along_row<CubicShape<T>>(block.sixtap.cubic, channels, taps, {kFraction}, 5);
  };
  // Five columns are one group of four and one left over, so the last one shows the order of the
  // rest.
  EXPECT_EQ(filtered(level_kernels(), 1), (Sums{kBulk, kBulk, kBulk, kBulk, kRest}));
  EXPECT_EQ(filtered(level_kernels(), 3), Sums(5, kBulk));
  for (const int channels : {1, 3}) EXPECT_EQ(filtered(rsz_kernels_second, channels), Sums(5, kRest));

  // Called directly, the bulk pass gets 12 columns, a multiple of four, and must give the bulk's
  // sum in every one.
  const LikeColumns<T, float> row(taps, {kFraction}, 12, 1);
  bulk_pass(row.src.data(), 12, row.offsets.data(), row.weights.data(), row.out.data());
  EXPECT_EQ(row.out.samples(), std::vector(12, kBulk));
}

TEST(CubicPasses, KeepTheirOrdersForEveryTypeAndSlot) {
  for_each_level([] {
    check_cubic_orders_of_whole_samples<uint8_t>(PX_AT_LEVEL(rsz_cubic_hpass_u8c1_bulk));
    check_cubic_orders_of_whole_samples<uint16_t>(PX_AT_LEVEL(rsz_cubic_hpass_u16c1_bulk));
    check_cubic_orders_of_whole_samples<float>(PX_AT_LEVEL(rsz_cubic_hpass_f32c1_bulk));
  });
}

// The bulk adds its bias in single precision, which lifts the float just below a half; the rest does not.
TEST(CubicPasses, RoundHalvesUpAndSaturate) {
  const struct {
    float value;
    uint8_t bulk, rest;
    uint16_t word_bulk;
  } cases[] = {{2.5f, 3, 3, 3}, {2.49999976f, 3, 2, 3},  {2.499999f, 2, 2, 2},
               {-3, 0, 0, 0},   {255.6f, 255, 255, 256}, {1e10f, 255, 255, 65535}};
  for_each_level([&] {
    for (const auto& [value, bulk, rest, word] : cases) {
      // At a fraction of 0 the cubic returns its second sample, and all four rows hold the value,
      // so only the rounding is left to see.
      const float t = 0;
      const std::array rows{value, value, value, value};
      constexpr uint8_t kKept = GuardedMemory::kUnwritten;
      // Two pixels have six samples to write. The first four, at places 0, 1, 2 and 4, belong to
      // the bulk and the last two to the rest, so the second pixel is split between two roundings.
      EXPECT_EQ(combine_like_rows<uint8_t>(PX_AT_LEVEL(rsz_cubic_vpass_u8c3in4), 2, &t, rows, 7),
                (std::vector{bulk, bulk, bulk, kKept, bulk, rest, rest}))
          << value;
      // The bulk's count is in written samples, not pixels: 4 covers places 0, 1, 2 and 4, and
      // places 3 and 5 must be left alone.
      EXPECT_EQ(combine_like_rows<uint8_t>(PX_AT_LEVEL(rsz_cubic_vpass_u8c3in4_bulk), 4, &t, rows, 6),
                (std::vector{bulk, bulk, bulk, kKept, bulk, kKept}))
          << value;
      const uint16_t kept = Image<uint16_t>::unwritten_sample();
      // Words follow the same places but saturate at 65535, so 255.6 becomes 256 instead of
      // stopping at 255.
      EXPECT_EQ(combine_like_rows<uint16_t>(PX_AT_LEVEL(rsz_cubic_vpass_u16c3in4_bulk), 4, &t, rows, 6),
                (std::vector{word, word, word, kept, word, kept}))
          << value;
    }
  });
}

}  // namespace
}  // namespace px::test

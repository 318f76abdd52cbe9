// The orders of addition and the rounding of the four-tap and six-tap row passes, through the tables' slots.
// The samples are ones, so the weights are the products; they are chosen to give another sum in each order.
#include <cfenv>
#include <cmath>

#include "resize/passes/one_sample.h"

namespace px::test {
namespace {

// Ask this inside for_each_level, since the answer changes with the level being run.
bool avx() { return px_dispatch_level == PX_LEVEL_AVX; }

// The sum of each of a row's columns of one channel, of a column of three and of four, and of the rows when
// the destination is contiguous and when it has three channels in four.
struct Orders {
  // One expected sum for each column; its length is also the number of columns that are filtered,
  // which decides how many fall to the pass's rest.
  Sums c1;
  double c3, c4, contiguous, c3in4;
};

template <class T, int Taps>
void check_across_rows(const auto& slots, const std::vector<Real<T>>& products, double contiguous,
                       double c3in4) {
  // The rows hold ones and the column keeps its base sample, so the sum of the products comes
  // straight from the vertical pass.
  for (const PixelFormat format : kPixelFormats) {
    EXPECT_EQ((across_rows<WeightedShape<T, Taps>>(slots, format, std::vector<T>(Taps, 1), products)),
              format.stride == format.channels ? contiguous : c3in4)
        << format;
  }
}

// Checks one sample type in both directions. A row buffer is read before the vertical pass adds
// anything to it, so the horizontal sums are seen on their own.
template <class T, int Taps>
void check_sums(const auto& slots, const std::vector<Real<T>>& products, const Orders& orders) {
  SCOPED_TRACE(testing::Message() << "samples of " << sizeof(T));
  using Shape = WeightedShape<T, Taps>;
  const std::vector<T> ones(Taps, 1);
  EXPECT_EQ(along_row<Shape>(slots, 1, ones, products, orders.c1.size()), orders.c1);
  EXPECT_EQ(along_row<Shape>(slots, 3, ones, products), Sums{orders.c3});
  EXPECT_EQ(along_row<Shape>(slots, 4, ones, products), Sums{orders.c4});
  check_across_rows<T, Taps>(slots, products, orders.contiguous, orders.c3in4);
}

// A product whose neighbours in T's arithmetic are 4 below and 8 above it.
template <class T>
constexpr Real<T> kBig = std::is_same_v<T, double> ? 0x1p55 : 0x1p26;

namespace six {

// Sums of 5, 1, 5, -B, 3, B, where B absorbs or shifts small terms. From the left they give 16.
// The pairs (5 + 1) + (5 - B) + (3 + B) give 6 - (B - 4) + B, which rounds to 8, and the same
// pairs from the right give 10. Even and odd taps apart give 13 + 0. The two outer pairs before
// the middle one give (B + 8) - (B - 4) = 12. Starting at the second product and adding the first
// at the end gives 12 + 5 = 17.
constexpr double kSequential = 16, kPairs = 8, kPairsFromRight = 10, kEvenOdd = 13, kOuterPairs = 12,
                 kFirstLast = 17;

// B depends on the sample type, so the same small sums hold in single and in double precision.
template <class... T>
void check_orders(const auto& slots, const Orders& orders) {
  (check_sums<T, 6>(slots, {5, 1, 5, -kBig<T>, 3, kBig<T>}, orders), ...);
}

TEST(SixTapPasses, AddInTheirOrders) {
  for_each_level([] {
    const auto& weighted = level_kernels().sixtap.weighted;
    const auto& lanczos = level_kernels().sixtap.lanczos;
    const Orders usual{Sums(6, kEvenOdd), kPairs, kPairs, kSequential, kSequential};
    check_orders<uint8_t, uint16_t, int16_t>(weighted, usual);
    check_orders<uint8_t, uint16_t>(lanczos, usual);
    if (avx()) {
      // At level 5 the first four float columns alternate between the two directions of adding
      // pairs, and the two columns left over add even and odd taps apart. Six columns are needed
      // to see both.
      const Sums in_fours{kPairs, kPairsFromRight, kPairs, kPairsFromRight, kEvenOdd, kEvenOdd};
      check_orders<float>(weighted, {in_fours, kPairs, kEvenOdd, kPairs, kSequential});
      check_orders<float>(lanczos, {Sums(6, kSequential), kPairs, kEvenOdd, kPairs, kSequential});
      // Doubles go two columns at a time here, so the third column shows the rest.
      check_orders<double>(weighted,
                           {{kOuterPairs, kOuterPairs, kEvenOdd}, kPairs, kPairs, kPairs, kSequential});
    } else {
      check_orders<float>(weighted, usual);
      check_orders<float>(lanczos, usual);
      check_orders<double>(weighted, {Sums(3, kEvenOdd), kSequential, kSequential, kPairs, kSequential});
    }
  });
}

TEST(SixTapPasses, OfTheSecondSetAddFromLeftToRightButSignedRowsFromTheSecond) {
  const auto& slots = rsz_kernels_second.sixtap;
  const Orders sequential{{kSequential}, kSequential, kSequential, kSequential, kSequential};
  check_orders<uint8_t, uint16_t, float, double>(slots.weighted, sequential);
  check_orders<uint8_t, uint16_t, float>(slots.lanczos, sequential);
  // Only the vertical sums of signed samples start at the second product; along a row they still
  // go from the left.
  check_orders<int16_t>(slots.weighted, {{kSequential}, kSequential, kSequential, kFirstLast, kFirstLast});
}

TEST(SixTapPasses, AddOneChannelInAnOrderThatGoesByTheWeightsAddress) {
  // A column's six float weights take 24 bytes, so successive columns start at alternating
  // alignments to 16 bytes. The result is 1 where the two big weights cancel before the 1 is added
  // and 0 where it is lost.
  const auto at_offset = [](int offset) {
    return along_row<WeightedShape<uint16_t, 6>>(level_kernels().sixtap.weighted, 1, {1, 1, 1, 1, 1, 1},
                                                 {kBig<float>, 0, 1, 0, -kBig<float>, 0}, 5, offset);
  };
  for_each_level([&] {
    EXPECT_EQ(at_offset(0), (Sums{1, 0, 1, 0, 1}));
    // Moving the weights by 8 swaps the orders of the first four columns. The fifth is left over
    // and keeps its order.
    EXPECT_EQ(at_offset(8), (Sums{0, 1, 0, 1, 1}));
  });
}

// Only a sum that is not begun from +0 can be -0.
TEST(SixTapPasses, BeginSequentialSumsOfFloatRowsFromZero) {
  const std::vector<float> ones(6, 1), products(6, -0.0f);
  for_each_level([&] {
    for (const PixelFormat format : kPixelFormats) {
      const double sum =
          across_rows<SixTapShape<float>>(level_kernels().sixtap.weighted, format, ones, products);
      // -0 plus -0 stays -0, but +0 plus -0 is +0. The two compare equal, so the sign bit is
      // tested instead of the value.
      const bool in_pairs = avx() && format.stride == format.channels;
      EXPECT_EQ(std::signbit(sum), in_pairs) << format;
    }
  });
}

}  // namespace six

namespace four {

// Sums of 1, 4, B, -B. From the left 5 + B rounds to B + 8, which leaves 8. Pairs give 5 + 0. Even
// and odd taps apart give B - (B - 4) = 4. The outer and the inner pair give -B + B = 0, as both
// small terms are lost. With the first product added last, 4 is lost and 1 remains.
constexpr double kSequential = 8, kPairs = 5, kEvenOdd = 4, kOuterInner = 0, kFirstLast = 1;

template <class... T>
void check_orders(const RszKernelTables& block, const Orders& orders) {
  (check_sums<T, 4>(block.weighted4.weighted, {1, 4, kBig<T>, -kBig<T>}, orders), ...);
}

TEST(FourTapPasses, AddInTheirOrders) {
  for_each_level([] {
    const RszKernelTables& block = level_kernels();
    // Six columns are a group of four and two left over, which add in another order.
    const Sums in_fours{kPairs, kPairs, kPairs, kPairs, kEvenOdd, kEvenOdd};
    check_orders<uint8_t, uint16_t, int16_t>(block, {in_fours, kOuterInner, kOuterInner, kPairs, kPairs});
    check_orders<float>(block, {in_fours, kOuterInner, avx() ? kEvenOdd : kOuterInner, kPairs, kPairs});
    // Below SSSE3 the paired double columns add in the same order as the one left over.
    const double paired = px_dispatch_level < PX_LEVEL_SSSE3 ? kEvenOdd : kPairs;
    check_orders<double>(block, {{paired, paired, kEvenOdd}, kSequential, kSequential, kPairs, kSequential});
  });
}

TEST(FourTapPasses, OfTheSecondSetAddFromLeftToRightButSignedRowsFromTheSecond) {
  check_orders<uint8_t, uint16_t, float, double>(
      rsz_kernels_second, {{kSequential}, kSequential, kSequential, kSequential, kSequential});
  check_orders<int16_t>(rsz_kernels_second,
                        {{kSequential}, kSequential, kSequential, kFirstLast, kFirstLast});
}

}  // namespace four

template <class T, int Taps>
void check_rounding(const auto& slots, std::initializer_list<std::pair<float, double>> cases) {
  for (const auto& [sum, expected] : cases) {
    SCOPED_TRACE(testing::Message() << sum << " with " << Taps << " taps");
    std::vector<float> products(Taps);
    // A single product that is not zero makes the sum exact in any order, so only the conversion
    // to T is tested.
    products[1] = sum;
    check_across_rows<T, Taps>(slots, products, expected, expected);
  }
}

template <int Taps>
void check_roundings(const auto& slots) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 255.5 would become 256
  // and is held at 255. NaN gives 0 here, as it does for uint16_t, but -32768 for int16_t.
  check_rounding<uint8_t, Taps>(
      slots, {{2.5, 2}, {3.5, 4}, {255.5, 255}, {-0.6, 0}, {4e4, 255}, {3e9, 255}, {-3e9, 0}, {NAN, 0}});
  check_rounding<uint16_t, Taps>(
      slots,
      {{65534.5, 65534}, {65535.5, 65535}, {-4e4, 0}, {INFINITY, 65535}, {-2147483000.f, 0}, {NAN, 0}});
  check_rounding<int16_t, Taps>(
      slots, {{-2.5, -2}, {-32768.6, -32768}, {3e9, 32767}, {-INFINITY, -32768}, {NAN, -32768}});
  // In this mode 3.75 must give 3, which shows that the passes use the caller's rounding mode
  // instead of a fixed one. It must be set back, because the mode stays with the thread and would
  // change the later checks.
  std::fesetround(FE_TOWARDZERO);
  check_rounding<int16_t, Taps>(slots, {{3.75, 3}, {-3.75, -3}});
  std::fesetround(FE_TONEAREST);
}

TEST(WeightedPasses, RoundInTheCallersModeAndSaturate) {
  for_each_level([] {
    check_roundings<4>(level_kernels().weighted4.weighted);
    check_roundings<6>(level_kernels().sixtap.weighted);
  });
}

}  // namespace
}  // namespace px::test

// The orders of addition and the rounding of the four-tap and six-tap row passes. The samples are ones, so
// the weights are the products; they are chosen to give another sum in each order.
#include <cfenv>

#include "resize/one_sample.h"
#include "resize/sixtap_passes.h"
#include "resize/weighted4_passes.h"

namespace px::test {
namespace {

using Sums = std::vector<double>;

bool avx() { return px_dispatch_level == PX_LEVEL_AVX; }

template <class Lv01, class Lv23, class Lv4, class Lv5, class Body>
Sums with_one_of(Body body) {
  if (px_dispatch_level < PX_LEVEL_SSSE3) return body(Lv01());
  if (px_dispatch_level < PX_LEVEL_SSE41) return body(Lv23());
  return avx() ? body(Lv5()) : body(Lv4());
}

// Calls `body` with the passes of the level in force.
template <class T, int Taps, class Body>
Sums with_passes(Body body) {
  if constexpr (Taps == 6) {
    return with_one_of<lv01::SixTapPasses<T>, lv23::SixTapPasses<T>, lv4::SixTapPasses<T>,
                       lv5::SixTapPasses<T>>(body);
  } else {
    return with_one_of<lv01::Weighted4Passes<T>, lv23::Weighted4Passes<T>, lv4::Weighted4Passes<T>,
                       lv5::Weighted4Passes<T>>(body);
  }
}

// The first channel of each of `count` columns.
template <class T, int Taps>
Sums along_row(const std::vector<Real<T>>& products, int channels, int count = 1, int weights_offset = 0) {
  const LikeColumns<T, Real<T>> row(std::vector<T>(Taps, 1), products, count, channels, weights_offset);
  const auto run = [&](auto& pass, auto... stride) {
    if constexpr (Taps == 6) {
      pass(row.src.data(), stride..., row.offsets.data(), row.weights.data(), row.out.data(), count);
    } else {
      pass(row.src.data(), count, stride..., row.offsets.data(), row.weights.data(), row.out.data());
    }
  };
  return with_passes<T, Taps>([&](auto passes) {
    channels == 1 ? run(passes.hpass_c1) : channels == 3 ? run(passes.hpass_c3, 3) : run(passes.hpass_c4);
    Sums sums;
    for (int x = 0; x < count; ++x) sums.push_back(row.out.at(x * channels));
    return sums;
  });
}

// The result of the contiguous pass, and of the one for three channels in four.
template <class T, int Taps>
Sums across_rows(const std::vector<Real<T>>& products) {
  std::array<Real<T>, Taps> ones;
  ones.fill(1);
  return with_passes<T, Taps>([&](auto passes) {
    return Sums{
        static_cast<double>(combine_like_rows<T>(passes.vpass, 3, products.data(), ones, 3)[2]),
        static_cast<double>(combine_like_rows<T>(passes.vpass_c3in4, 1, products.data(), ones, 3)[2])};
  });
}

// A product whose neighbours in T's arithmetic are 4 below and 8 above it.
template <class T>
constexpr Real<T> kBig = std::is_same_v<T, double> ? 0x1p55 : 0x1p26;

namespace six {

constexpr double kSequential = 16, kPairs = 8, kPairsFromRight = 10, kEvenOdd = 13, kOuterPairs = 12;
template <class T>
const std::vector<Real<T>> kProducts{5, 1, 5, -kBig<T>, 3, kBig<T>};

template <class T>
void check_orders(double c3, double c4, const Sums& vertical) {
  EXPECT_EQ((along_row<T, 6>(kProducts<T>, 3)), Sums{c3});
  EXPECT_EQ((along_row<T, 6>(kProducts<T>, 4)), Sums{c4});
  EXPECT_EQ((across_rows<T, 6>(kProducts<T>)), vertical);
}

TEST(SixTapPasses, AddInTheirOrders) {
  for_each_level([] {
    check_orders<uint8_t>(kPairs, kPairs, {kSequential, kSequential});
    check_orders<int16_t>(kPairs, kPairs, {kSequential, kSequential});
    check_orders<float>(kPairs, avx() ? kEvenOdd : kPairs, {avx() ? kPairs : kSequential, kSequential});
    check_orders<double>(avx() ? kPairs : kSequential, avx() ? kPairs : kSequential, {kPairs, kSequential});

    EXPECT_EQ((along_row<double, 6>(kProducts<double>, 1, 3)),
              avx() ? (Sums{kOuterPairs, kOuterPairs, kEvenOdd}) : Sums(3, kEvenOdd));
    if (!avx()) return;
    EXPECT_EQ((along_row<float, 6>(kProducts<float>, 1, 6)),
              (Sums{kPairs, kPairsFromRight, kPairs, kPairsFromRight, kEvenOdd, kEvenOdd}));
  });
}

TEST(SixTapPasses, AddOneChannelInAnOrderThatGoesByTheWeightsAddress) {
  const std::vector<float> products{kBig<float>, 0, 1, 0, -kBig<float>, 0};
  for_each_level([&] {
    EXPECT_EQ((along_row<uint16_t, 6>(products, 1, 5)), (Sums{1, 0, 1, 0, 1}));
    EXPECT_EQ((along_row<uint16_t, 6>(products, 1, 5, 8)), (Sums{0, 1, 0, 1, 1}));
  });
}

}  // namespace six

namespace four {

constexpr double kSequential = 8, kPairs = 5, kEvenOdd = 4, kOuterInner = 0;
template <class T>
const std::vector<Real<T>> kProducts{1, 4, kBig<T>, -kBig<T>};

template <class T>
void check_orders(const Sums& c1, double c3, double c4, const Sums& vertical) {
  EXPECT_EQ((along_row<T, 4>(kProducts<T>, 1, c1.size())), c1);
  EXPECT_EQ((along_row<T, 4>(kProducts<T>, 3)), Sums{c3});
  EXPECT_EQ((along_row<T, 4>(kProducts<T>, 4)), Sums{c4});
  EXPECT_EQ((across_rows<T, 4>(kProducts<T>)), vertical);
}

TEST(FourTapPasses, AddInTheirOrders) {
  for_each_level([] {
    const Sums in_fours{kPairs, kPairs, kPairs, kPairs, kEvenOdd, kEvenOdd};
    check_orders<uint8_t>(in_fours, kOuterInner, kOuterInner, {kPairs, kPairs});
    check_orders<int16_t>(in_fours, kOuterInner, kOuterInner, {kPairs, kPairs});
    check_orders<float>(in_fours, kOuterInner, avx() ? kEvenOdd : kOuterInner, {kPairs, kPairs});
    const double paired = px_dispatch_level < PX_LEVEL_SSSE3 ? kEvenOdd : kPairs;
    check_orders<double>({paired, paired, kEvenOdd}, kSequential, kSequential, {kPairs, kSequential});
  });
}

}  // namespace four

template <class T, int Taps>
void check_rounding(std::initializer_list<std::pair<float, double>> cases) {
  for (const auto& [sum, expected] : cases) {
    std::vector<float> products(Taps);
    products[1] = sum;
    EXPECT_EQ((across_rows<T, Taps>(products)), Sums(2, expected)) << sum << " with " << Taps << " taps";
  }
}

template <int Taps>
void check_roundings() {
  check_rounding<uint8_t, Taps>(
      {{2.5, 2}, {3.5, 4}, {255.5, 255}, {-0.6, 0}, {4e4, 255}, {3e9, 255}, {-3e9, 0}, {NAN, 0}});
  check_rounding<uint16_t, Taps>(
      {{65534.5, 65534}, {65535.5, 65535}, {-4e4, 0}, {INFINITY, 65535}, {-2147483000.f, 0}, {NAN, 0}});
  check_rounding<int16_t, Taps>(
      {{-2.5, -2}, {-32768.6, -32768}, {3e9, 32767}, {-INFINITY, -32768}, {NAN, -32768}});
  std::fesetround(FE_TOWARDZERO);
  check_rounding<int16_t, Taps>({{3.75, 3}, {-3.75, -3}});
  std::fesetround(FE_TONEAREST);
}

TEST(WeightedPasses, RoundInTheCallersModeAndSaturate) {
  for_each_level(check_roundings<4>);
  for_each_level(check_roundings<6>);
}

}  // namespace
}  // namespace px::test

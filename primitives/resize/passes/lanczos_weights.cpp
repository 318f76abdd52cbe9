#include "resize/passes/lanczos_weights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/region.h"
#include "resize/separable/sum_order.h"

namespace px {
namespace {

constexpr int kLobes = 3;
constexpr int kEntriesPerLobe = 100;

// sin(pi x) / (pi x) by its series, which for x up to 3 is exact in single precision after this many terms.
constexpr double sinc(double x) {
  constexpr int kTerms = 30;
  const double angle = std::numbers::pi * x;
  double sum = 0, term = 1;
  for (int n = 1; n <= kTerms; ++n) {
    sum += term;
    term *= -angle * angle / (2 * n * (2 * n + 1));
  }
  return sum;
}

struct Table {
  float entries[kLanczosTableSize] = {1};

  // The entries at the other whole numbers stay exactly 0.
  constexpr Table() {
    for (int i = 1; i < kLobes * kEntriesPerLobe; ++i) {
      const double x = static_cast<double>(i) / kEntriesPerLobe;
      if (i % kEntriesPerLobe != 0) entries[i] = static_cast<float>(sinc(x) * sinc(x / kLobes));
    }
  }
};
constexpr Table kTable;

float look_up(const float* table, float distance) {
  const float at = std::min(float{kLobes}, std::abs(distance)) * kEntriesPerLobe;
  const int below = static_cast<int>(at);
  return (at - below) * (table[below + 1] - table[below]) + table[below];
}

// The order of addition, and with it the weights' last bit, goes by the position's place in a pair.
float total_of(const RszSixTapWeights& weights, uint32_t position, uint32_t count) {
  if (position % 2 == 1) return InOrder<0, 1, 3, 4, 5, 2>::sum(weights);
  return position == count - 1 ? InOrder<0, 1, 3, 2, 4, 5>::sum(weights)
                               : InOrder<1, 2, 3, 0, 5, 4>::sum(weights);
}

}  // namespace

constinit const float (&rsz_lanczos3_table)[kLanczosTableSize] = kTable.entries;

void rsz_lanczos_coef(const float* fractions, uint32_t count, float* weights, const float* table) {
  for (uint32_t i = 0; i < count; ++i) {
    RszSixTapWeights block;
    const float first_distance = -fractions[i] - 2;
    for (int tap = 0; tap < std::ssize(block); ++tap) block[tap] = look_up(table, first_distance + tap);
    const float total = total_of(block, i, count);
    for (float& weight : block) weight /= total;
    store(weights + i * block.size(), block);
  }
}

}  // namespace px

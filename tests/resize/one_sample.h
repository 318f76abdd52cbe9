// Runs a row pass on columns that are all alike, for literal cases that pin its order and its rounding.
#pragma once

#include <tuple>
#include <vector>

#include "resize/pixel_formats.h"
#include "resize/row_ring.h"

namespace px::test {

// The tables and rows of a horizontal pass whose `count` columns have the same taps, in every channel.
template <class T, class Weight, class Value = Weight>
struct LikeColumns {
  LikeColumns(const std::vector<T>& taps, const std::vector<Weight>& column_weights, int count, int channels,
              int weights_offset = 0)
      : src({static_cast<int32_t>(taps.size()), 1}, channels),
        offsets(count, taps_before_base(taps.size()) * channels),
        weights({count, 1}, column_weights.size(), {.offset = weights_offset}),
        out({count, 1}, channels) {
    src.fill([&](int i, int) { return taps[i / channels]; });
    weights.fill([&](int i, int) { return column_weights[i % column_weights.size()]; });
  }

  Image<T> src;
  std::vector<int32_t> offsets;
  Image<Weight> weights;
  Image<Value> out;
};

// The `samples` that a vertical pass writes for `count`, when row k holds `values[k]` throughout.
template <class T, class Value, size_t Taps, class Pass, class Weight>
std::vector<T> combine_like_rows(Pass& pass, int count, Weight weight, const std::array<Value, Taps>& values,
                                 int samples) {
  const Image<T> dst({samples, 1});
  std::apply(
      [&](auto... value) { pass(dst.data(), count, weight, std::vector<Value>(samples, value).data()...); },
      values);
  return dst.samples();
}

}  // namespace px::test

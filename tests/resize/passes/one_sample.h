// Runs a row pass on columns that are all alike, for literal cases that pin its order and its rounding: by
// itself, or inside the kernel of a table's slot, which also shows that the slot holds the right one.
#pragma once

#include <tuple>
#include <vector>

#include "resize/separable/row_ring.h"
#include "resize/tables/kernel_call.h"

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

using Sums = std::vector<double>;

// What a kernel's horizontal pass leaves in a row buffer, in the first channel of `count` like columns.
template <class Shape, class Slots>
Sums along_row(const Slots& slots, int channels, const std::vector<typename Shape::Sample>& taps,
               const std::vector<typename Shape::Weight>& weights, int count = 1, int weights_offset = 0) {
  const LikeColumns<typename Shape::Sample, typename Shape::Weight> row(taps, weights, count, channels,
                                                                        weights_offset);
  const Image<typename Shape::Sample> dst({count, 1}, channels);
  const Image<typename Shape::Value> buffers({count, Shape::kTaps}, channels);
  const int32_t row_offset = 0;
  const typename Shape::Weight row_weights[Shape::kRowWeights] = {};
  call_kernel<Shape>(slots, {channels, channels}, row.src.size(), buffers, row.src.data(), dst.data(), 0, 0,
                     count, 1, &row_offset, row.offsets.data(), row_weights, row.weights.data());
  Sums sums;
  for (int x = 0; x < count; ++x) sums.push_back(buffers.at(x * channels));
  return sums;
}

// The first sample of the pixel that a kernel's vertical pass makes when source row k holds `rows[k]`.
template <class Shape, class Slots>
double across_rows(const Slots& slots, PixelFormat format, const std::vector<typename Shape::Sample>& rows,
                   const std::vector<typename Shape::Weight>& weights) {
  constexpr int kTaps = Shape::kTaps, kBase = taps_before_base(kTaps);
  Image<typename Shape::Sample> src({kTaps, kTaps}, format.stride), dst({1, 1}, format.stride);
  src.fill([&](int, int y) { return rows[y]; });
  const Image<typename Shape::Value> buffers({1, kTaps}, format.channels);
  const int32_t row_offset = kBase * src.step_in_samples(), column_offset = kBase * format.stride;
  // The column takes its base pixel as it is: by a fraction of 0, or by a single weight of 1.
  typename Shape::Weight column_weights[kTaps] = {};
  if (Shape::kRowWeights == kTaps) column_weights[kBase] = 1;
  call_kernel<Shape>(slots, format, src.size(), buffers, src.data(), dst.data(), src.step_in_samples(), 0, 1,
                     1, &row_offset, &column_offset, weights.data(), column_weights);
  return dst.at(0);
}

}  // namespace px::test

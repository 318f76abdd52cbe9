// What the families of separable filters work on, how their passes are called, and their kernels' signatures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace px {

template <class T>
using Real = std::conditional_t<std::is_same_v<T, double>, double, float>;

// Where a horizontal pass takes its count of columns.
enum class CountPlace {
  after_source,  // (src, count, [pixel_stride,] offsets, weights, out)
  after_output,  // (src, [pixel_stride,] offsets, weights, out, count)
};

// Samples of type T are filtered along a source row into Values, and `Taps` such rows are combined into a
// destination row. The tables hold `RowWeights` Weights for each destination row.
template <class T, class W, class V, int Taps, int RowWeights>
struct FilterShape {
  using Sample = T;
  using Weight = W;
  using Value = V;
  static constexpr int kTaps = Taps;
  static constexpr int kRowWeights = RowWeights;

  // The passes' arguments, unless a shape states others. The two vertical passes take a destination row's
  // weights as a pointer into the table or, where there is just one, as that Weight.
  static constexpr CountPlace kCountPlace = CountPlace::after_source;
  using VpassWeights = const W*;
  using C3in4Weights = const W*;
};

inline constexpr int kQ14Bits = 14;
inline constexpr int kQ14One = 1 << kQ14Bits;

// Two taps. Integer samples have Q14 weights, one for a row and a pair for a column, and 8-bit samples are
// buffered with six bits of fraction.
template <class T>
struct LinearShape : FilterShape<T, int16_t, std::conditional_t<sizeof(T) == 1, int16_t, T>, 2, 1> {
  using VpassWeights = int16_t;
  using C3in4Weights = int16_t;
};

// Floats have the fraction of each position.
template <>
struct LinearShape<float> : FilterShape<float, float, float, 2, 1> {
  using C3in4Weights = float;
};

// Two taps, for five sample types, of which only the 8-bit one is computed in integers.
template <class T>
struct Linear5tShape : FilterShape<T, Real<T>, Real<T>, 2, 1> {
  using VpassWeights = Real<T>;
  using C3in4Weights = Real<T>;
};

template <>
struct Linear5tShape<uint8_t> : LinearShape<uint8_t> {};

// Four taps, and the fraction of each position.
template <class T>
struct CubicShape : FilterShape<T, float, float, 4, 1> {
  using C3in4Weights = std::conditional_t<std::is_integral_v<T>, const float*, float>;
};

// A weight for each tap of each position.
template <class T, int Taps>
using WeightedShape = FilterShape<T, Real<T>, Real<T>, Taps, Taps>;

template <class T>
struct SixTapShape : WeightedShape<T, 6> {
  static constexpr CountPlace kCountPlace = CountPlace::after_output;
};

// One T for each index of a pack.
template <class T, size_t>
using Repeated = T;

// Kernels check nothing and allocate nothing, and touch nothing for an empty size. Steps and offsets count
// samples; the offsets name the base row or pixel of each destination row or column, from `src`. There is a
// row buffer for each tap, of `width` times the channels Values. Kernels for one channel ignore
// `pixel_stride` and `channels`; the others take 3 and 3, 4 and 3, or 4 and 4.
template <class Shape, class = std::make_index_sequence<Shape::kTaps>>
struct KernelSignatures;

template <class Shape, size_t... Tap>
struct KernelSignatures<Shape, std::index_sequence<Tap...>> {
  template <class... Last>
  using EndingIn = void(const typename Shape::Sample* src, typename Shape::Sample* dst, int32_t src_step,
                        int32_t dst_step, int32_t width, int32_t height, const int32_t* row_offsets,
                        const int32_t* col_offsets, const typename Shape::Weight* row_weights,
                        const typename Shape::Weight* col_weights,
                        Repeated<typename Shape::Value*, Tap>... row_buffers, Last...);
};

// Every tap lies inside the image. The last arguments are `pixel_stride` and `channels`.
template <class Shape>
using SeparableKernel = typename KernelSignatures<Shape>::template EndingIn<int32_t, int32_t>;

template <class T>
using LinearKernel = SeparableKernel<LinearShape<T>>;
template <class T>
using Linear5tKernel = SeparableKernel<Linear5tShape<T>>;
template <class T>
using CubicKernel = SeparableKernel<CubicShape<T>>;
template <class T>
using Weighted4Kernel = SeparableKernel<WeightedShape<T, 4>>;
template <class T>
using SixTapKernel = SeparableKernel<SixTapShape<T>>;

// Taps may leave the image. The last arguments are `roi_x`, `roi_y`, `width_from_x`, `height_from_y`,
// `single_step`, `pixel_stride` and `channels`.
template <class T>
using LanczosKernel =
    typename KernelSignatures<SixTapShape<T>>::template EndingIn<int32_t, int32_t, int32_t, int32_t, int32_t,
                                                                 int32_t, int32_t>;

}  // namespace px

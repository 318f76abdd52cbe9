// What the families of separable filters work on, and the signatures of their kernels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace px {

// Samples of type T are filtered along a source row into Values, and `Taps` such rows are combined into a
// destination row. The tables hold `RowWeights` Weights for each destination row.
template <class T, class W, class V, int Taps, int RowWeights>
struct FilterShape {
  using Sample = T;
  using Weight = W;
  using Value = V;
  static constexpr int kTaps = Taps;
  static constexpr int kRowWeights = RowWeights;
};

template <class T>
using Real = std::conditional_t<std::is_same_v<T, double>, double, float>;

// Two taps. Integer samples have Q14 weights, one for a row and a pair for a column, and 8-bit samples are
// buffered with six bits of fraction. Floats have the fraction of each position.
template <class T>
using LinearShape = FilterShape<T, std::conditional_t<std::is_integral_v<T>, int16_t, T>,
                                std::conditional_t<sizeof(T) == 1, int16_t, T>, 2, 1>;
inline constexpr int kQ14Bits = 14;
inline constexpr int kQ14One = 1 << kQ14Bits;

// Two taps, for five sample types, of which only the 8-bit one is computed in integers.
template <class T>
using Linear5tShape =
    std::conditional_t<sizeof(T) == 1, LinearShape<T>, FilterShape<T, Real<T>, Real<T>, 2, 1>>;

// Four taps, and the fraction of each position.
template <class T>
using CubicShape = FilterShape<T, float, float, 4, 1>;

// A weight for each tap of each position.
template <class T, int Taps>
using WeightedShape = FilterShape<T, Real<T>, Real<T>, Taps, Taps>;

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
using SixTapKernel = SeparableKernel<WeightedShape<T, 6>>;

// Taps may leave the image. The last arguments are `roi_x`, `roi_y`, `width_from_x`, `height_from_y`,
// `single_step`, `pixel_stride` and `channels`.
template <class T>
using LanczosKernel =
    typename KernelSignatures<WeightedShape<T, 6>>::template EndingIn<int32_t, int32_t, int32_t, int32_t,
                                                                      int32_t, int32_t, int32_t>;

}  // namespace px

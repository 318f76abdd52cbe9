// The row passes of the second kernel set: plain loops, one value at a time, the same on every processor.
//
// A rule is a FilterShape with `kColumnWeights` table entries for each column, and with two static functions
// of an array of taps and a pointer to their weights: `along_row` gives a Value and `across_rows` a Sample.
#pragma once

#include <array>

#include "core/region.h"
#include "resize/passes/cubic_formulas.h"
#include "resize/passes/linear_formulas.h"
#include "resize/separable/filter_shape.h"
#include "resize/separable/rounding.h"
#include "resize/separable/row_ring.h"
#include "resize/separable/sum_order.h"

namespace px::second {

// ---- The rules ----

// Bilinear in integers, with halves going up in each direction.
template <class T>
struct Q14Rule : LinearShape<T> {
  using Taps = std::array<typename LinearShape<T>::Value, 2>;
  // A column has both weights of its pair in the table, where a row has just one, so `filter`
  // steps two entries per column: column 3 reads entries 6 and 7.
  static constexpr int kColumnWeights = 2;

  // Adding half the divisor before the arithmetic shift sends halves up, also below zero. The
  // weights arrive as `int64_t`, so products and sum are formed in 64 bits. With shift 8, taps 10
  // and 20 at 8192 each give (245760 + 128) >> 8 = 960, which is 15 with six bits of fraction.
  static int64_t weigh(const Taps& taps, int64_t first, int64_t second, int shift) {
    return (taps[0] * first + taps[1] * second + (1 << (shift - 1))) >> shift;
  }
  static int64_t along_row(const Taps& taps, const int16_t* weights) {
    return weigh(taps, weights[0], weights[1], kQ14Bits - kBufferBits<T>);
  }
  // The table holds only the second row's weight; the first is what remains to 16384. The shift
  // removes the weight's bits and the buffer's together: for 8-bit samples, rows of 640 and 1280
  // with weight 4096 give 12.5 before rounding and 13 after.
  static int64_t across_rows(const Taps& taps, const int16_t* weight) {
    return weigh(taps, kQ14One - *weight, *weight, kQ14Bits + kBufferBits<T>);
  }
};

// Bilinear in floating point.
template <class T>
struct LerpRule : Linear5tShape<T> {
  using Taps = std::array<Real<T>, 2>;
  static constexpr int kColumnWeights = 1;

  static Real<T> along_row(const Taps& taps, const Real<T>* fraction) {
    return blend_by_difference(taps[0], taps[1], *fraction);
  }
  // Uses the same blend as `along_row`, and only here is the result rounded to a sample.
  static T across_rows(const Taps& taps, const Real<T>* fraction) {
    return round_half_away<T>(along_row(taps, fraction));
  }
};

// Hides `across_rows` of the base, while `along_row` stays inherited. The two directions thus use
// different blend formulas, which may differ in the last bit, so one can't stand in for the other.
struct FloatLinearRule : LerpRule<float> {
  static float across_rows(const Taps& taps, const float* fraction) {
    return blend_by_weights(taps[0], taps[1], *fraction);
  }
};

template <class T>
struct CubicRule : CubicShape<T> {
  using Taps = std::array<float, 4>;
  static constexpr int kColumnWeights = 1;

  // The table keeps one fraction for each position, and the four factors are worked out from it
  // anew for every value.
  static float along_row(const Taps& taps, const float* fraction) {
    return single_cubic_along_row(taps, single_cubic_factors(*fraction));
  }
  static T across_rows(const Taps& taps, const float* fraction) {
    return round_half_away<T>(single_cubic_across_rows(taps, single_cubic_factors(*fraction)));
  }
};

// Sums go from left to right, but across the rows of signed 16-bit samples the first product comes last.
template <class T, int N, class Order, class FirstLastOrder>
struct WeightedRule : WeightedShape<T, N> {
  using Taps = std::array<Real<T>, N>;
  static constexpr int kColumnWeights = N;

  // `taps` is taken by value, so the products overwrite a copy and the caller's taps stay as they
  // were. Adding is left to the order, because the order of float additions decides the last bits.
  static Taps products(Taps taps, const Real<T>* weights) {
    for (int tap = 0; tap < N; ++tap) taps[tap] *= weights[tap];
    return taps;
  }
  static Real<T> along_row(const Taps& taps, const Real<T>* weights) {
    return Order::sum(products(taps, weights));
  }
  static T across_rows(const Taps& taps, const Real<T>* weights) {
    using RowOrder = std::conditional_t<std::is_same_v<T, int16_t>, FirstLastOrder, Order>;
    return round_half_away<T>(RowOrder::sum(products(taps, weights)));
  }
};

// ---- The loops ----

template <class Rule, class = std::make_index_sequence<Rule::kTaps>>
struct PlainPasses;

// Turns a rule into a full set of passes. The index pack yields one load for each tap in `filter`
// and one row argument for each tap in `vpass`, so the same code serves two, four and six taps.
template <class Rule, size_t... Tap>
struct PlainPasses<Rule, std::index_sequence<Tap...>> : Rule {
  using T = typename Rule::Sample;
  using Weight = typename Rule::Weight;
  using Value = typename Rule::Value;

  // Unlike the levels' passes, these always take a row's only weight by value.
  using VpassWeights = std::conditional_t<Rule::kRowWeights == 1, Weight, const Weight*>;
  using C3in4Weights = VpassWeights;

  static void hpass_c1(const T* src, int32_t count, const int32_t* offsets, const Weight* weights,
                       Value* out) {
    filter<1>(src, count, 1, offsets, weights, out);
  }
  static void hpass_c3(const T* src, int32_t count, int32_t pixel_stride, const int32_t* offsets,
                       const Weight* weights, Value* out) {
    filter<3>(src, count, pixel_stride, offsets, weights, out);
  }
  static void hpass_c4(const T* src, int32_t count, const int32_t* offsets, const Weight* weights,
                       Value* out) {
    filter<4>(src, count, 4, offsets, weights, out);
  }

  // `count` is in samples, not pixels. The type of `weights` selects the `combine` overload.
  static void vpass(T* dst, int32_t count, VpassWeights weights, Repeated<const Value*, Tap>... rows) {
    for (ptrdiff_t i = 0; i < count; ++i) combine(dst + i, weights, {rows[i]...});
  }
  // `width` is in pixels: pixel 2 reads from entry 6 of each row and writes samples 8 to 10.
  // Sample 11, the fourth of that pixel, is left untouched.
  static void vpass_c3in4(T* dst, int32_t width, C3in4Weights weights, Repeated<const Value*, Tap>... rows) {
    for (ptrdiff_t x = 0; x < width; ++x) vpass(dst + 4 * x, 3, weights, rows + 3 * x...);
  }

 private:
  template <int Channels>
  static void filter(const T* src, int32_t count, ptrdiff_t stride, const int32_t* offsets,
                     const Weight* weights, Value* out) {
    for (ptrdiff_t x = 0; x < count; ++x) {
      // Offsets already count samples, so only the step back to the first tap is multiplied by the
      // stride.
      const T* const first = src + offsets[x] - taps_before_base(Rule::kTaps) * stride;
      for (int c = 0; c < Channels; ++c) {
        const typename Rule::Taps taps{static_cast<Value>(load<T>(first + ptrdiff_t{Tap} * stride + c))...};
        // The output is packed, whatever the source stride. For 8-bit linear, a full 255 becomes
        // 255 * 64 = 16320, which still fits `int16_t`.
        out[x * Channels + c] = static_cast<Value>(Rule::along_row(taps, weights + x * Rule::kColumnWeights));
      }
    }
  }

  static void combine(T* dst, const Weight* weights, const typename Rule::Taps& taps) {
    store(dst, static_cast<T>(Rule::across_rows(taps, weights)));
  }
  // The rules read weights through a pointer, so a single weight is passed on by the address of
  // this parameter, which lives until the call returns.
  static void combine(T* dst, Weight weight, const typename Rule::Taps& taps) { combine(dst, &weight, taps); }
};

// ---- The families ----

template <class T>
using LinearPasses = PlainPasses<std::conditional_t<std::is_integral_v<T>, Q14Rule<T>, FloatLinearRule>>;

// Only 8-bit samples are computed in integers here; 16-bit ones go through `LerpRule`, though
// `LinearPasses` gives them Q14 weights.
template <class T>
struct Linear5tPasses : PlainPasses<std::conditional_t<sizeof(T) == 1, Q14Rule<T>, LerpRule<T>>> {};

template <class T>
using CubicPasses = PlainPasses<CubicRule<T>>;

template <class T>
using Weighted4Passes = PlainPasses<WeightedRule<T, 4, Sequential4, InOrder<1, 2, 3, 0>>>;

// `Plain` is a parameter only to give the base a short name. The wrappers below move `count` to
// the end and hide the base's versions; both vertical passes are inherited unchanged.
template <class T, class Plain = PlainPasses<WeightedRule<T, 6, Sequential6, InOrder<1, 2, 3, 4, 5, 0>>>>
struct SixTapPasses : Plain {
  // Hides the `after_source` that comes from the weighted shape, and must agree with the
  // signatures below.
  static constexpr CountPlace kCountPlace = CountPlace::after_output;

  static void hpass_c1(const T* src, const int32_t* offsets, const Real<T>* weights, Real<T>* out,
                       int32_t count) {
    Plain::hpass_c1(src, count, offsets, weights, out);
  }
  static void hpass_c3(const T* src, int32_t pixel_stride, const int32_t* offsets, const Real<T>* weights,
                       Real<T>* out, int32_t count) {
    Plain::hpass_c3(src, count, pixel_stride, offsets, weights, out);
  }
  static void hpass_c4(const T* src, const int32_t* offsets, const Real<T>* weights, Real<T>* out,
                       int32_t count) {
    Plain::hpass_c4(src, count, offsets, weights, out);
  }
  // The same function under a second name, so here Lanczos adds in the same order as the other
  // six-tap filters.
  static constexpr auto& hpass_c1_for_lanczos = hpass_c1;
};

}  // namespace px::second

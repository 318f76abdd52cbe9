// The formula of the passes that have a weight for each tap. Level sources only.
#pragma once

#include "resize/separable/sum_order.h"
#include "resize/separable/vertical.h"

namespace px::PX_LEVEL {

template <int Taps, class Order>
struct WeightedSum {
  static constexpr int kTaps = Taps, kWeights = Taps;

  template <class V>
  static V apply(const std::array<V, Taps>& samples, const std::array<V, Taps>& weights) {
    return Order::sum(make_array<Taps>([&](int tap) { return samples[tap] * weights[tap]; }));
  }
};

// For one channel: an order for the even columns of a run, and another for the odd ones.
template <class Even, class Odd>
struct Alternating {
  template <class V, size_t Taps>
  static V sum(const std::array<V, Taps>& terms) {
    return pick_lanes(Even::sum(terms), Odd::sum(terms), [](int i) { return i + i % 2 * kLanes<V>; });
  }
};

template <class Order, class T, class Value, class... Rows>
PX_INLINE void combine_weighted(T* dst, int32_t count, const Value* weights, const Rows*... rows) {
  constexpr int kTaps = sizeof...(rows);
  if (count <= 0) return;
  const auto spread = make_array<kTaps>([&](int tap) { return splat<Wide<Value>>(weights[tap]); });
  const auto formula = [spread](const auto& values) {
    return WeightedSum<kTaps, Order>::apply(values, spread);
  };
  combine_rows<RoundInCurrentMode>(dst, count, formula, rows...);
}

}  // namespace px::PX_LEVEL

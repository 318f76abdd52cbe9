// The loops under the horizontal passes: they bring each column's taps and weights into lanes, for a formula
// to combine. Level sources only.
//
// A formula has `kTaps`, `kWeights` (the table's entries for each column) and a static
// `apply(samples, weights)` over arrays of vectors.
#pragma once

#include <array>

#include "core/simd.h"
#include "resize/separable/row_ring.h"

namespace px::PX_LEVEL {

// A run of destination columns: the source row, the tables and the filtered row.
template <class T, class Weight, class Value>
struct Columns {
  const T* src;
  const int32_t* offsets;
  const Weight* weights;
  Value* out;
  int32_t count;
};
template <class T, class Weight, class Value>
Columns(const T*, const int32_t*, const Weight*, Value*, int32_t) -> Columns<T, Weight, Value>;

// The array whose element i is `element(i)`; i is a constant.
template <int N, class ElementAt>
PX_INLINE auto make_array(ElementAt element) {
  return [&]<int... I>(std::integer_sequence<int, I...>) {
    return std::array{element(std::integral_constant<int, I>())...};
  }
  (std::make_integer_sequence<int, N>());
}

// ---- Walking a row ----

template <class Group, class Run>
[[gnu::noinline, gnu::flatten]] void filter_whole_groups(Group group, Run run) {
  for (ptrdiff_t x = 0; x < run.count; x += Group::kColumns)
    group(run.src, run.offsets + x, run.weights + x * Group::kWeights, run.out + x * Group::kChannels);
}

// Calls `group(src, offsets, weights, out)` for every `kColumns` columns. A group may write up to
// kGroupOverrun values too many: the next overwrites them, and the last works on copies.
inline constexpr int kGroupOverrun = 4;

template <class Group, class T, class Weight, class Value>
void filter_groups(Group group, Columns<T, Weight, Value> run) {
  if (run.count <= 0) return;
  constexpr int kColumns = Group::kColumns;
  const ptrdiff_t whole = (run.count - 1) / kColumns * kColumns, rest = run.count - whole;
  const auto last = Columns{run.src, run.offsets + whole, run.weights + whole * Group::kWeights,
                            run.out + whole * Group::kChannels, 0};
  run.count = whole;
  filter_whole_groups(group, run);

  int32_t offsets[kColumns];
  Weight weights[kColumns * Group::kWeights] = {};
  Value out[kColumns * Group::kChannels + kGroupOverrun];
  for (ptrdiff_t x = 0; x < kColumns; ++x) offsets[x] = last.offsets[min(x, rest - 1)];
  std::memcpy(weights, last.weights, rest * Group::kWeights * sizeof(Weight));
  filter_whole_groups(group, Columns<T, Weight, Value>{run.src, offsets, weights, out, kColumns});
  std::memcpy(last.out, out, rest * Group::kChannels * sizeof(Value));
}

// ---- Loading taps ----

// Four samples as 32-bit lanes.
template <class T>
PX_INLINE auto load_four(const T* from) {
  if constexpr (std::is_floating_point_v<T>) {
    return load<F32x4>(from);
  } else {
    return load_widened(from);
  }
}

// Part i holds the four lanes of `four(i)` as floats.
template <class FourAt>
PX_INLINE Wide<float> join_as_floats(FourAt four) {
  const auto lanes = join_parts(four);
  if constexpr (std::is_floating_point_v<Lane<decltype(lanes)>>) {
    return lanes;
  } else {
    return to_float(lanes);
  }
}

// Lane x of vector k is entry k of the N that start at `entries(x)`.
template <class V, int N, class EntriesAt>
PX_INLINE std::array<V, N> gather_across_lanes(EntriesAt entries) {
  if constexpr (N < 4 || sizeof(Lane<V>) != sizeof(float)) {
    using Entry = std::remove_cvref_t<decltype(*entries(0))>;
    return make_array<N>(
        [&](int k) { return make_vector<V>([&](int x) { return load<Entry>(entries(x) + k); }); });
  } else {
    const auto transposed = [&](int first) {
      const auto row = make_array<4>([&](int x) {
        return join_as_floats([&](int part) { return load_four(entries(4 * part + x) + first); });
      });
      const V front01 = pick_in_parts<0, 1, 0, 1>(row[0], row[1]);
      const V front23 = pick_in_parts<0, 1, 0, 1>(row[2], row[3]);
      const V back01 = pick_in_parts<2, 3, 2, 3>(row[0], row[1]);
      const V back23 = pick_in_parts<2, 3, 2, 3>(row[2], row[3]);
      return std::array{pick_in_parts<0, 2, 0, 2>(front01, front23),
                        pick_in_parts<1, 3, 1, 3>(front01, front23),
                        pick_in_parts<0, 2, 0, 2>(back01, back23), pick_in_parts<1, 3, 1, 3>(back01, back23)};
    };
    const auto head = transposed(0), tail = transposed(N - 4);
    return make_array<N>([&](int k) { return k < 4 ? head[k] : tail[k - (N - 4)]; });
  }
}

// Every lane of part i of vector k is entry k of column i's N weights.
template <int N>
PX_INLINE std::array<Wide<float>, N> spread_over_parts(const float* weights) {
  return make_array<N>([&]<int K>(std::integral_constant<int, K>) {
    if constexpr (N < 4) {
      return join_parts([&](int x) { return splat<F32x4>(weights[x * N + K]); });
    } else {
      constexpr int kFirst = K < 4 ? 0 : N - 4, kLane = K - kFirst;
      const auto four = join_parts([&](int x) { return load<F32x4>(weights + x * N + kFirst); });
      return pick_in_parts<kLane, kLane, kLane, kLane>(four, four);
    }
  });
}

// ---- Groups of columns ----

// One channel: a column in each lane.
template <class Formula, class Value>
struct LaneGroup {
  using V = Wide<Value>;
  static constexpr int kColumns = kLanes<V>, kChannels = 1, kWeights = Formula::kWeights;

  template <class T>
  void operator()(const T* src, const int32_t* offsets, const Value* weights, Value* out) const {
    constexpr int kTaps = Formula::kTaps;
    const auto samples =
        gather_across_lanes<V, kTaps>([&](int x) { return src + offsets[x] - taps_before_base(kTaps); });
    const auto column_weights =
        gather_across_lanes<V, kWeights>([&](int x) { return weights + x * kWeights; });
    store(out, Formula::apply(samples, column_weights));
  }
};

// Three or four channels: a column in each part of a vector, a channel in each lane.
template <class Formula, class Value, int Channels>
struct PixelGroup {
  static constexpr int kColumns = kWideParts, kChannels = Channels, kWeights = Formula::kWeights;
  ptrdiff_t stride;

  template <class T>
  void operator()(const T* src, const int32_t* offsets, const float* weights, float* out) const {
    const auto samples = make_array<Formula::kTaps>([&](int tap) {
      // Nothing may be read past the last tap's channels, so three of them come with the sample in front.
      const bool early = Channels == 3 && tap == Formula::kTaps - 1;
      const T* const from = src + (tap - taps_before_base(Formula::kTaps)) * stride;
      const auto lanes = join_as_floats([&](int x) { return load_four(from + offsets[x] - early); });
      return early ? pick_in_parts<1, 2, 3, 3>(lanes, lanes) : lanes;
    });
    const Wide<float> pixels = Formula::apply(samples, spread_over_parts<kWeights>(weights));
    if constexpr (Channels == 4) return store(out, pixels);
    for (int x = 0; x < kColumns; ++x) store(out + x * Channels, part_of(pixels, x));
  }
};

// Doubles: one column, in as many vectors as it takes. For three channels two of them overlap.
template <class Formula, int Channels>
struct PixelGroup<Formula, double, Channels> {
  using V = std::conditional_t<Channels == 4, Wide<double>, F64x2>;
  static constexpr int kColumns = 1, kChannels = Channels, kWeights = Formula::kWeights;
  ptrdiff_t stride;

  void operator()(const double* src, const int32_t* offsets, const double* weights, double* out) const {
    const auto spread = make_array<kWeights>([&](int k) { return splat<V>(weights[k]); });
    const auto filter_from = [&](int channel) {
      const double* const from = src + *offsets - taps_before_base(Formula::kTaps) * stride + channel;
      const auto samples = make_array<Formula::kTaps>([&](int tap) { return load<V>(from + tap * stride); });
      store(out + channel, Formula::apply(samples, spread));
    };
    filter_from(0);
    if (Channels > kLanes<V>) filter_from(Channels - kLanes<V>);
  }
};

// ---- The passes ----

template <class Formula, class T, class Value>
void filter_c1(Columns<T, Value, Value> run) {
  filter_groups(LaneGroup<Formula, Value>{}, run);
}

// The columns that fill whole runs of `Run` get one formula, and the rest another.
template <int Run, class Formula, class RestFormula, class T, class Value>
void filter_c1_in_runs(Columns<T, Value, Value> run) {
  if (run.count <= 0) return;
  const int32_t rest = run.count % Run, whole = run.count - rest;
  filter_c1<Formula>(Columns{run.src, run.offsets, run.weights, run.out, whole});
  filter_c1<RestFormula>(Columns{run.src, run.offsets + whole,
                                 run.weights + ptrdiff_t{whole} * Formula::kWeights, run.out + whole, rest});
}

// Any stride but 3 counts as 4.
template <class Formula, class T, class Value>
void filter_c3(Columns<T, Value, Value> run, int32_t pixel_stride) {
  filter_groups(PixelGroup<Formula, Value, 3>{pixel_stride == 3 ? 3 : 4}, run);
}

template <class Formula, class T, class Value>
void filter_c4(Columns<T, Value, Value> run) {
  filter_groups(PixelGroup<Formula, Value, 4>{4}, run);
}

}  // namespace px::PX_LEVEL

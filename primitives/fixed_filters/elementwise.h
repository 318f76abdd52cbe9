// The one loop under every fixed-mask kernel: it widens a few rows, applies a formula to their vectors and
// narrows the result. Level sources only.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/blocks.h"
#include "fixed_filters/kinds.h"

namespace px::PX_LEVEL {

// What samples of type T are summed in. Integer sums are unsigned so that they may wrap; they are read as
// two's complement when they are narrowed.
template <class T>
using Sum = std::conditional_t<std::is_floating_point_v<T>, float,
                               std::conditional_t<sizeof(T) == 1, uint16_t, uint32_t>>;
template <class T>
using Sums = Vec<Sum<T>, 16 / sizeof(Sum<T>)>;

// A row of T that is read, at any alignment.
template <class T>
struct Input {
  const uint8_t* bytes;
};

template <class T>
PX_INLINE Input<T> input(const void* row, ptrdiff_t first_element = 0) {
  return {static_cast<const uint8_t*>(row) + first_element * ptrdiff_t{sizeof(T)}};
}

// The loop takes two vectors at a time, which narrow to one.
template <class V>
struct Block {
  V first, second;
};

// Where a vector lies in its row. The order of some float additions depends on it.
struct Place {
  bool second;           // It is the second vector of its block.
  bool in_whole_block;   // The row does not end within the block.
  bool in_whole_vector;  // Nor within this vector.
};

template <class V, class T>
PX_INLINE Block<V> read_block(const uint8_t* from) {
  if constexpr (sizeof(T) == sizeof(Lane<V>)) {
    return {load<V>(from), load<V>(from + sizeof(V))};
  } else {
    const auto samples = load<Vec<T, 2 * kLanes<V>>>(from);
    return {as<V>(widen_low(samples)), as<V>(widen_high(samples))};
  }
}

// Stores a vector of T. With `KeepFourth`, every fourth element keeps the bits that it has.
template <class T, bool KeepFourth, class V>
PX_INLINE void write_vector(uint8_t* to, V value) {
  if constexpr (KeepFourth) {
    using Bytes = Vec<uint8_t, sizeof(V)>;
    constexpr Bytes kKept = make_vector<Bytes>([](int i) { return i / sizeof(T) % 4 == 3 ? 0xff : 0; });
    store(to, (as<Bytes>(value) & ~kKept) | (load<Bytes>(to) & kKept));
  } else {
    store(to, value);
  }
}

// Sums that are wider than T are limited to its range.
template <class T, bool KeepFourth = false, class V>
PX_INLINE void write_block(uint8_t* to, Block<V> sums) {
  if constexpr (sizeof(T) == sizeof(Lane<V>)) {
    write_vector<T, KeepFourth>(to, sums.first);
    write_vector<T, KeepFourth>(to + sizeof(V), sums.second);
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    write_vector<T, KeepFourth>(to, pack_u8(as<I16x8>(sums.first), as<I16x8>(sums.second)));
  } else if constexpr (std::is_same_v<T, int16_t>) {
    write_vector<T, KeepFourth>(to, pack_i16(as<I32x4>(sums.first), as<I32x4>(sums.second)));
  } else {
    write_vector<T, KeepFourth>(to, pack_u16(as<I32x4>(sums.first), as<I32x4>(sums.second)));
  }
}

// A formula takes one vector for each input, after a Place if it wants one. It is called from left to right,
// so it may carry a running sum. `remaining` counts the elements from the block's start to the row's end.
template <class Formula, class... V>
PX_INLINE auto apply_formula(Formula& formula, int64_t remaining, Block<V>... inputs) {
  if constexpr (requires { formula(inputs.first...); }) {
    return Block{formula(inputs.first...), formula(inputs.second...)};
  } else {
    constexpr int kVector = kLanes<std::common_type_t<V...>>;
    const bool whole = remaining >= 2 * kVector;
    return Block{formula(Place{false, whole, remaining >= kVector}, inputs.first...),
                 formula(Place{true, whole, whole}, inputs.second...)};
  }
}

// dst[i] = formula(inputs[i]...), computed in vectors of type V, for a destination of T in `Layout`.
template <class V, class T, FixLayout Layout = kC1, class Formula, class... In>
PX_INLINE void map_elements(void* dst, int32_t count, Formula formula, Input<In>... inputs) {
  constexpr int kBlock = 2 * kLanes<V>;
  int64_t remaining = count;
  const auto block = [&](uint8_t* to, auto*... from) {
    write_block<T, Layout == kC3in4>(to, apply_formula(formula, remaining, read_block<V, In>(from)...));
    remaining -= kBlock;
  };
  for_each_block<kBlock>(count, block, track<sizeof(T)>(static_cast<uint8_t*>(dst)),
                         track<sizeof(In)>(inputs.bytes)...);
}

// The three distinct rows of a symmetric 5x5 mask, each applied to the same five samples.
template <class V>
struct Profiles {
  V outer, inner, centre;
};

// As `map_elements`, for a formula that gives Profiles.
template <class V, class Formula, class... In>
PX_INLINE void map_profiles(Profiles<void*> dst, int32_t count, Formula formula, Input<In>... inputs) {
  using T = Lane<V>;
  const auto block = [&](uint8_t* outer, uint8_t* inner, uint8_t* centre, auto*... from) {
    const Profiles<V> first = formula(read_block<V, In>(from).first...);
    const Profiles<V> second = formula(read_block<V, In>(from).second...);
    write_block<T>(outer, Block{first.outer, second.outer});
    write_block<T>(inner, Block{first.inner, second.inner});
    write_block<T>(centre, Block{first.centre, second.centre});
  };
  const auto written = [](void* row) { return track<sizeof(T)>(static_cast<uint8_t*>(row)); };
  for_each_block<2 * kLanes<V>>(count, block, written(dst.outer), written(dst.inner), written(dst.centre),
                                track<sizeof(In)>(inputs.bytes)...);
}

}  // namespace px::PX_LEVEL

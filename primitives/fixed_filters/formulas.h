// The weighted sums and divisions that several filters share. Level sources only.
//
// Float addition is not associative, so every grouping here is part of the result, also where it changes
// along a row. Callers may compare results bit for bit.
#pragma once

#include <cstdint>

#include "fixed_filters/elementwise.h"

namespace px::PX_LEVEL {

// ---- For integers and floats alike ----

inline constexpr auto sum_in_order = [](auto... terms) { return (... + terms); };
inline constexpr auto difference = [](auto a, auto b) { return a - b; };
inline constexpr auto sum_121 = [](auto a, auto b, auto c) { return (a + (b + b)) + c; };
inline constexpr auto sum_121_ends_first = [](auto a, auto b, auto c) { return (a + c) + (b + b); };
inline constexpr auto second_difference = [](auto a, auto b, auto c) { return (a + c) - (b + b); };
inline constexpr auto sum_3_10_3 = [](auto a, auto b, auto c) { return (a + c) * 3 + b * 10; };

// ---- Integers ----

// What the 3x3 column sums add to every 16-bit signed sample.
inline constexpr uint32_t kSampleBias = 0x8000;

// Limited to the signed range.
inline constexpr auto signed_difference = [](U16x8 a, U16x8 b) {
  return as<U16x8>(sub_saturated(as<I16x8>(a), as<I16x8>(b)));
};

// Signed lanes divided by 2^Bits, rounded half to even.
template <int Bits, class V>
PX_INLINE V shift_half_to_even(V value) {
  using Signed = Vec<std::make_signed_t<Lane<V>>, kLanes<V>>;
  constexpr Lane<V> kJustUnderHalf = (1 << (Bits - 1)) - 1;
  return as<V>(as<Signed>(value + kJustUnderHalf + ((value >> Bits) & 1)) >> Bits);
}

// Unsigned lanes over an odd divisor, rounded to nearest; exact for the sums that its mask can give. The
// reciprocal is rounded down, which the half makes up for by being rounded up.
template <uint32_t Divisor, int ExtraBits = 0, class V>
PX_INLINE V divide_rounded(V sum) {
  constexpr Lane<V> kReciprocal = (uint64_t{1} << (8 * sizeof(Lane<V>) + ExtraBits)) / Divisor;
  constexpr Lane<V> kHalf = (Divisor + 1) / 2;
  return mul_high(sum + kHalf, splat<V>(kReciprocal)) >> ExtraBits;
}

// Signed lanes times `factor`, rounded twice in the current mode: to a float and then to a whole number.
PX_INLINE U32x4 scale_as_float(U32x4 value, float factor) {
  return as<U32x4>(round_to_int(to_float(as<I32x4>(value)) * factor));
}

// A multiplication by one of these can differ from the division in the last bit.
inline constexpr float kNinth = 0x1.c71c72p-4f;
inline constexpr float kTwentyFifth = 0x1.47ae14p-5f;

// ---- Floats: sums of neighbouring columns ----

template <FixLayout Layout>
PX_INLINE F32x4 sum_of_three(Place place, F32x4 left, F32x4 centre, F32x4 right) {
  if (kElementDistance<Layout> < 4 || place.second) return (left + centre) + right;
  return place.in_whole_block ? left + (centre + right) : (left + right) + centre;
}

template <FixLayout Layout>
PX_INLINE F32x4 sum_121_of_three(Place place, F32x4 left, F32x4 centre, F32x4 right) {
  if (kElementDistance<Layout> == 4) return (left + centre) + (centre + right);
  return place.in_whole_vector ? sum_121(left, centre, right) : sum_121_ends_first(left, centre, right);
}

// For one row of a buffer. Four-element pixels keep a running sum, whose rounding carries along the row.
template <FixLayout Layout>
class SumOfFive {
 public:
  PX_INLINE F32x4 operator()(Place place, F32x4 t0, F32x4 t1, F32x4 t2, F32x4 t3, F32x4 t4) {
    if constexpr (Layout == kC1) {
      return place.in_whole_vector ? ((t0 + t4) + (t1 + t2)) + t3 : sum_in_order(t0, t1, t2, t3, t4);
    } else if constexpr (Layout == kC3) {
      const F32x4 three = place.second ? (t0 + t1) + t2 : (t0 + t2) + t1;
      return place.in_whole_block ? (three + t3) + t4 : (three + t4) + t3;
    } else {
      const F32x4 sum = (running_ ? carried_ : sum_in_order(t0, t1, t2, t3)) + t4;
      carried_ = sum - t0;
      running_ = true;
      return sum;
    }
  }

 private:
  F32x4 carried_{};
  bool running_ = false;
};

// ---- The Gauss masks ----

// From three integer column sums with the weights 1 2 1.
inline constexpr auto gauss3x3_of_columns = [](auto left, auto centre, auto right) {
  return shift_half_to_even<4>(sum_121(left, centre, right));
};

inline constexpr auto gauss_profiles = [](auto s0, auto s1, auto centre, auto s3, auto s4) {
  const auto ends = s0 + s4, mids = s1 + s3;
  return Profiles{((ends + ends) + mids * 7) + centre * 12, (ends * 7 + mids * 31) + centre * 52,
                  (ends * 12 + mids * 52) + centre * 127};
};

}  // namespace px::PX_LEVEL

// Arithmetic on 16 samples at a time, and the walk that applies a pixel rule to a row. Level sources only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/simd.h"

namespace px::PX_LEVEL {

inline constexpr int kVectorSamples = kLanes<U8x16>;

// Weights are in 1/256.
inline constexpr int kWeightBits = 8;
inline constexpr uint16_t kFullWeight = 1 << kWeightBits;

// Writes `rule(at)` to `count` samples of `dst`, where `at(row)` gives the samples of `row` in the columns
// being computed. Only `count` samples of each row are read. The last vector overlaps the one before, so a
// rule must not read what it writes. The rule is called once for each vector, from left to right.
template <class Rule>
[[gnu::flatten]] void map_row(uint8_t* dst, ptrdiff_t count, Rule rule) {
  if (count >= kVectorSamples) {
    const ptrdiff_t last = count - kVectorSamples;
    for (ptrdiff_t x = 0;; x = min(x + kVectorSamples, last)) {
      store(dst + x, rule([x](const uint8_t* row) { return load<U8x16>(row + x); }));
      if (x == last) return;
    }
  }
  if (count <= 0) return;
  store_partial(dst, rule([count](const uint8_t* row) { return load_partial<U8x16>(row, count); }), count);
}

// The same for the first column alone.
template <class Rule>
[[gnu::flatten]] uint8_t apply_to_sample(Rule rule) {
  return rule([](const uint8_t* row) { return as<U8x16>(U32x4{*row}); })[0];
}

// The upper of two rows of eight samples fills the low half.
PX_INLINE U8x16 load_two_rows(const uint8_t* upper, ptrdiff_t step) {
  return as<U8x16>(U64x2{load<uint64_t>(upper), load<uint64_t>(upper + step)});
}

// Calls `visit(dy, dx)` for the nine positions of a 3 x 3 square.
template <class Visit>
PX_INLINE void for_each_in_square(Visit visit) {
#pragma GCC unroll 9
  for (int i = 0; i < 9; ++i) visit(i / 3 - 1, i % 3 - 1);
}

PX_INLINE U8x16 median(U8x16 a, U8x16 b, U8x16 c) { return min(max(a, b), max(min(a, b), c)); }

// ---- Sixteen-bit intermediates, with the even and the odd samples apart ----

// For each lane, the sum of up to 257 samples.
struct SampleSum {
  PX_INLINE void operator+=(U8x16 samples) {
    pairs = settled(pairs + as<U16x8>(samples));
    odd = settled(odd + odd_words(samples));
  }

  PX_INLINE void operator+=(SampleSum other) {
    pairs += other.pairs;
    odd += other.odd;
  }

  U16x8 pairs{};  // The even sum plus 256 times the odd one, modulo 2^16.
  U16x8 odd{};
};

PX_INLINE U16x8 even_words(SampleSum sum) { return sum.pairs - (sum.odd << 8); }
PX_INLINE U16x8 odd_words(SampleSum sum) { return sum.odd; }

// Evaluates `formula` on 16-bit copies of the operands. Its result must fit a byte.
template <class Formula, class... Operands>
PX_INLINE U8x16 in_words(Formula formula, Operands... operands) {
  return as<U8x16>(formula(even_words(operands)...) | formula(odd_words(operands)...) << 8);
}

// The entries that the even and the odd lanes have looked up.
struct Entries {
  U16x8 even, odd;
};

PX_INLINE U16x8 even_words(Entries entries) { return entries.even; }
PX_INLINE U16x8 odd_words(Entries entries) { return entries.odd; }

// A few 16-bit values, for each lane to look one up in.
template <int Size>
class WordTable {
 public:
  PX_INLINE explicit WordTable(const uint16_t* words) : words_(words) {
    for (int i = 0; i < Size; ++i) {
      low_[i / kVectorSamples][i % kVectorSamples] = static_cast<uint8_t>(words[i]);
      high_[i / kVectorSamples][i % kVectorSamples] = static_cast<uint8_t>(words[i] >> 8);
    }
  }

  PX_INLINE Entries operator[](U8x16 indices) const {
    if constexpr (!kHasByteShuffle) {
      const auto index = [halves = as<U64x2>(indices)](int lane) {
        return halves[lane / 8] >> lane % 8 * 8 & 0xff;
      };
      return {make_vector<U16x8>([&](int i) { return words_[index(2 * i)]; }),
              make_vector<U16x8>([&](int i) { return words_[index(2 * i + 1)]; })};
    }
    // The even lanes first, then the odd ones.
    const auto at = as<I8x16>(pick_lanes(indices, indices, [](int i) { return i % 8 * 2 + i / 8; }));
    const auto look_up = [at](const U8x16(&table)[2]) {
      const U8x16 first = shuffle_bytes(table[0], at);
      if constexpr (Size <= kVectorSamples) return first;
      return blend_bytes(at >= kVectorSamples, shuffle_bytes(table[1], at - kVectorSamples), first);
    };
    const U8x16 low = look_up(low_), high = look_up(high_);
    return {as<U16x8>(zip_low(low, high)), as<U16x8>(zip_high(low, high))};
  }

 private:
  static_assert(Size <= 2 * kVectorSamples);

  const uint16_t* words_;
  U8x16 low_[2] = {}, high_[2] = {};  // The words' bytes, for a shuffle to pick from.
};

// The sum and the number of those samples that differ from a centre by at most `tolerance`. Up to 255 may be
// offered, since they are counted in bytes.
//
// One comparison tests both ends of the range, because bytes wrap: lowest <= sample <= highest just when
// (sample - lowest) mod 256 <= highest - lowest. A sample below the range wraps to 256 - lowest or more, and
// that exceeds highest - lowest because the ends are limited to 0 and 255.
class SimilarSamples {
 public:
  PX_INLINE SimilarSamples(U8x16 centre, U8x16 tolerance) {
    const U8x16 lowest = sub_saturated(centre, tolerance);
    origin_ = lowest ^ kSignBit;
    span_ = as<I8x16>((add_saturated(centre, tolerance) - lowest) ^ kSignBit);
  }

  PX_INLINE void offer(U8x16 samples) {
    const auto refused = as<U8x16>(as<I8x16>(samples - origin_) > span_);
    sum += samples & ~refused;
    refusals_ = settled(refusals_ - refused);  // All ones is -1 modulo 256.
    ++offers_;
  }

  PX_INLINE U8x16 count() const { return offers_ - refusals_; }

  SampleSum sum;

 private:
  // The processor compares only signed bytes. Flipping the sign bit of both sides gives the unsigned order,
  // and modulo 256, to flip it in `lowest` is to flip it in every difference from `lowest`.
  static constexpr uint8_t kSignBit = 0x80;

  U8x16 origin_;  // lowest, flipped
  I8x16 span_;    // highest - lowest, flipped
  uint8_t offers_ = 0;
  U8x16 refusals_{};
};

}  // namespace px::PX_LEVEL

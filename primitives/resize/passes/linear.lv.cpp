/*
 * Resamples by bilinear interpolation in two steps: a horizontal pass turns samples into a
 * buffered row, and a vertical pass blends two such rows into the destination. Integers go through
 * weigh_pairs in both, and 8-bit values keep six extra bits in the buffer until the vertical pass
 * rounds them off. Floats use Lerp across and blend_by_weights down. Both passes must agree on
 * kBufferBits, or results come out scaled.
 */
#include "resize/passes/linear.h"

#include "resize/passes/linear_formulas.h"
#include "resize/separable/vertical.h"

namespace px::PX_LEVEL {
namespace {

// ---- Integers: one multiply-add weighs four pairs of 16-bit values ----

// The multiply is signed. Since a pair's weights sum to one, unsigned 16-bit samples can be moved into its
// range and the result moved back.
template <class T>
I16x8 toggle_sign(I16x8 values) {
  // Flipping the top bit subtracts 32768, so 65535 becomes 32767. 16-bit samples are shifted by
  // exactly 14 in both passes, so the offset leaves the weighted sum as 32768 again and a second
  // flip cancels it. Another shift would break that.
  return std::is_same_v<T, uint16_t> ? values ^ splat<I16x8>(INT16_MIN) : values;
}

// Each pair of values times its pair of Q14 weights, with `Shift` bits rounded off.
template <class T, int Shift>
I16x8 weigh_pairs(I16x8 low, I16x8 low_weights, I16x8 high, I16x8 high_weights) {
  const auto weigh = [](I16x8 pairs, I16x8 weights) {
    // Adding half before the arithmetic shift rounds halves up. 8-bit samples 10 and 20 with
    // weights 12288 and 4096 give 204800, and a shift of 8 leaves 800, which is 12.5 in six
    // fraction bits. Two such rows then shift by 20 to 13.
    return (mul_add_pairs(toggle_sign<T>(pairs), weights) + (1 << (Shift - 1))) >> Shift;
  };
  // Packing comes before the sign is toggled back, since an unsigned result such as 40000 would
  // not fit a signed 16-bit lane.
  return toggle_sign<T>(pack_i16(weigh(low, low_weights), weigh(high, high_weights)));
}

template <class T>
I16x8 to_words(Vec<T, 16 / sizeof(T)> samples) {
  if constexpr (sizeof(T) == 1) {
    return as<I16x8>(widen_low(samples));
  } else {
    return as<I16x8>(samples);
  }
}

struct Q14LaneGroup {
  static constexpr int kColumns = 8, kChannels = 1, kWeights = 2;

  template <class T, class Value>
  void operator()(const T* src, const int32_t* offsets, const int16_t* weights, Value* out) const {
    using Pair = std::conditional_t<sizeof(T) == 1, uint16_t, uint32_t>;
    const auto pairs_from = [&](int first) {
      // One load fetches a column's sample and its right neighbour, so the neighbour must be
      // readable even where its weight is 0. Pairs of 8-bit samples fill only the low half of the
      // vector, which is all that to_words widens.
      const auto pairs = make_vector<Vec<Pair, 16 / sizeof(Pair)>>(
          [&](int x) { return x < 4 ? load<Pair>(src + offsets[first + x]) : 0; });
      return to_words<T>(as<Vec<T, 16 / sizeof(T)>>(pairs));
    };
    store(out, weigh_pairs<T, kQ14Bits - kBufferBits<T>>(pairs_from(0), load<I16x8>(weights), pairs_from(4),
                                                         load<I16x8>(weights + 8)));
  }
};

template <int Channels>
struct Q14PixelGroup {
  static constexpr int kColumns = 2, kChannels = Channels, kWeights = 2;
  ptrdiff_t stride;

  // The channels of the left and the right pixel, in turn.
  template <class T>
  I16x8 load_pairs(const T* left) const {
    const auto four = [](const T* from) { return load_low<Vec<T, 16 / sizeof(T)>, 4 * sizeof(T)>(from); };
    // Nothing may be read past the right pixel's channels, so three of them come with the sample in front.
    const auto right = Channels == 3 ? shift_down<sizeof(T)>(four(left + stride - 1)) : four(left + stride);
    // Left and right alternate channel by channel, as the multiply-add needs. With three channels
    // the fourth pair is filler.
    return to_words<T>(zip_low(four(left), right));
  }

  template <class T, class Value>
  void operator()(const T* src, const int32_t* offsets, const int16_t* weights, Value* out) const {
    // A column's two weights are copied as one 32-bit unit, so that every channel's pair meets the
    // same left and right weight.
    const auto spread = [&](int x) { return as<I16x8>(splat<U32x4>(load<uint32_t>(weights + 2 * x))); };
    const I16x8 pixels = weigh_pairs<T, kQ14Bits - kBufferBits<T>>(load_pairs(src + offsets[0]), spread(0),
                                                                   load_pairs(src + offsets[1]), spread(1));
    if constexpr (Channels == 4) return store(out, pixels);
    // Each store writes four values where three channels need three. The second must come later,
    // as it replaces the first one's filler at out[3]; its own filler lands in out[6], which must
    // be writable and be filled afterwards if a column follows.
    store_low<8>(out, pixels);
    store_low<8>(out + Channels, shift_down<8>(pixels));
  }
};

template <class T, class Value>
void combine_q14(T* dst, int32_t count, int32_t lower_weight, const Value* upper, const Value* lower) {
  // Even lanes weigh the upper row and odd ones the lower, matching the order in which the rows
  // are zipped below.
  const auto weights =
      make_vector<I16x8>([&](int i) { return i % 2 ? lower_weight : kQ14One - lower_weight; });
  const auto block = [weights](uint8_t* out, const uint8_t* above, const uint8_t* below) {
    const auto eight = [&](int i) {
      const auto a = load<I16x8>(above + i * sizeof(I16x8)), b = load<I16x8>(below + i * sizeof(I16x8));
      return weigh_pairs<T, kQ14Bits + kBufferBits<T>>(zip_low(a, b), weights, zip_high(a, b), weights);
    };
    if constexpr (sizeof(T) == 1) return store(out, pack_u8(eight(0), eight(1)));
    for (int i = 0; i < 2; ++i) store(out + i * sizeof(I16x8), eight(i));
  };
  for_each_combine_block(dst, count, block, upper, lower);
}

}  // namespace

template <class T>
void LinearPasses<T>::hpass_c1(const T* src, int32_t width, const int32_t* offsets, const Weight* weights,
                               Value* out) {
  const Columns run{src, offsets, weights, out, width};
  if constexpr (std::is_integral_v<T>) {
    filter_groups(Q14LaneGroup{}, run);
  } else {
    filter_c1<Lerp>(run);
  }
}

template <class T>
void LinearPasses<T>::hpass_c3(const T* src, int32_t width, int32_t pixel_stride, const int32_t* offsets,
                               const Weight* weights, Value* out) {
  const Columns run{src, offsets, weights, out, width};
  if constexpr (std::is_integral_v<T>) {
    filter_groups(Q14PixelGroup<3>{pixel_stride}, run);
  } else {
    filter_c3<Lerp>(run, pixel_stride);
  }
}

template <class T>
void LinearPasses<T>::hpass_c4(const T* src, int32_t width, const int32_t* offsets, const Weight* weights,
                               Value* out) {
  const Columns run{src, offsets, weights, out, width};
  if constexpr (std::is_integral_v<T>) {
    filter_groups(Q14PixelGroup<4>{4}, run);
  } else {
    filter_c4<Lerp>(run);
  }
}

template <class T>
void LinearPasses<T>::vpass(T* dst, int32_t count, VpassWeights weight, const Value* upper,
                            const Value* lower) {
  if constexpr (std::is_integral_v<T>) {
    combine_q14(dst, count, weight, upper, lower);
  } else if (count > 0) {
    // The pointer is read once, and only for a row that isn't empty.
    const auto formula = [fraction = *weight](const auto& rows) {
      return blend_by_weights(rows[0], rows[1], fraction);
    };
    combine_rows<void>(dst, count, formula, upper, lower);
  }
}

template <class T>
void LinearPasses<T>::vpass_c3in4(T* dst, int32_t width, Weight weight, const Value* upper,
                                  const Value* lower) {
  if constexpr (std::is_integral_v<T>) {
    combine_into_c3in4(dst, int64_t{3} * width, vpass, weight, upper, lower);
  } else {
    // Here vpass wants a pointer, so it gets the address of this call's own parameter, valid only
    // until the call returns.
    combine_into_c3in4(dst, int64_t{3} * width, vpass, &weight, upper, lower);
  }
}

// The member bodies are visible only here, so a further sample type needs its own line or its
// callers won't link.
template struct LinearPasses<uint8_t>;
template struct LinearPasses<uint16_t>;
template struct LinearPasses<int16_t>;
template struct LinearPasses<float>;

}  // namespace px::PX_LEVEL

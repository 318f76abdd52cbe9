// The vector wrapper, for level sources only. Differences of instruction set belong here, not in a kernel.
//
// Vectors are the compiler's own, so they have the arithmetic, shift and comparison operators and `?:`, lane
// by lane and also against a scalar. Below is what the operators do not reach. `load` and `store` come from
// region.h and take any address.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/region.h"

namespace px::PX_LEVEL {

template <class T, int N>
struct VectorOf {
  typedef T Type __attribute__((vector_size(N * sizeof(T))));
};
template <class T, int N>
using Vec = typename VectorOf<T, N>::Type;

template <class V>
using Lane = std::remove_cvref_t<decltype(std::declval<V>()[0])>;
template <class V>
inline constexpr int kLanes = sizeof(V) / sizeof(Lane<V>);

using U8x16 = Vec<uint8_t, 16>;
using I8x16 = Vec<int8_t, 16>;
using U16x8 = Vec<uint16_t, 8>;
using I16x8 = Vec<int16_t, 8>;
using U32x4 = Vec<uint32_t, 4>;
using I32x4 = Vec<int32_t, 4>;
using U64x2 = Vec<uint64_t, 2>;
using F32x4 = Vec<float, 4>;
using F64x2 = Vec<double, 2>;

// The widest register. AVX computes on 256 bits only in floating point; integers it can merely move.
inline constexpr int kWideBytes = kGroup == LevelGroup::lv5 ? 32 : 16;
template <class T>
using Wide = Vec<T, kWideBytes / sizeof(T)>;

inline constexpr bool kHasByteShuffle = kGroup >= LevelGroup::lv23;
inline constexpr bool kHasByteBlend = kGroup >= LevelGroup::lv4;

// The same bits as another type.
template <class To, class From>
PX_INLINE To as(From value) {
  return __builtin_bit_cast(To, value);
}

template <class V>
PX_INLINE __m128i raw(V value) {
  return as<__m128i>(value);
}

// The vector whose lane i is `lane(i)`.
template <class V, class LaneAt>
PX_INLINE constexpr V make_vector(LaneAt lane) {
  return [&]<int... I>(std::integer_sequence<int, I...>) { return V{static_cast<Lane<V>>(lane(I))...}; }
  (std::make_integer_sequence<int, kLanes<V>>());
}

template <class V>
PX_INLINE constexpr V splat(Lane<V> value) {
  return make_vector<V>([value](int) { return value; });
}

// ---- Memory ----

// Reads or writes only the first `bytes` of a vector; the lanes that are not read are 0. For the end of a
// row: a count that is not a constant costs a call.
template <class V>
PX_INLINE V load_partial(const void* from, size_t bytes) {
  V value{};
  std::memcpy(&value, from, bytes);
  return value;
}

template <class V>
PX_INLINE void store_partial(void* to, V value, size_t bytes) {
  std::memcpy(to, &value, bytes);
}

// Reads or writes only the low 4 or 8 bytes, in one instruction.
template <class V, int Bytes>
PX_INLINE V load_low(const void* from) {
  static_assert(Bytes == 4 || Bytes == 8);
  if constexpr (Bytes == 4) return as<V>(U32x4{load<uint32_t>(from)});
  return as<V>(U64x2{load<uint64_t>(from)});
}

template <int Bytes, class V>
PX_INLINE void store_low(void* to, V value) {
  static_assert(Bytes == 4 || Bytes == 8);
  if constexpr (Bytes == 4) return store(to, as<U32x4>(value)[0]);
  store(to, as<U64x2>(value)[0]);
}

// Writes past the cache, to an address aligned to the vector's size. A `store_fence` must follow the last.
PX_INLINE void store_streaming(void* to, U8x16 value) {
  _mm_stream_si128(static_cast<__m128i*>(to), raw(value));
}
#ifdef __AVX__
PX_INLINE void store_streaming(void* to, Wide<uint8_t> value) {
  _mm256_stream_si256(static_cast<__m256i*>(to), as<__m256i>(value));
}
#endif
PX_INLINE void store_fence() { _mm_sfence(); }

template <bool Streaming, class V>
PX_INLINE void store_as(void* to, V value) {
  if constexpr (Streaming) return store_streaming(to, value);
  store(to, value);
}

// ---- Arithmetic ----

// Has a running sum formed at this point. GCC would put off a long chain of additions until all of its terms
// are known, and keep those on the stack.
template <class V>
PX_INLINE V settled(V sum) {
  asm("" : "+x"(sum));
  return sum;
}

// For vectors and scalars alike. A NaN on either side gives `b`.
template <class V>
PX_INLINE V min(V a, V b) {
  return a < b ? a : b;
}

template <class V>
PX_INLINE V max(V a, V b) {
  return a > b ? a : b;
}

// A NaN gives `low`.
template <class V>
PX_INLINE V clamp(V value, V low, V high) {
  return min(max(value, low), high);
}

PX_INLINE U8x16 add_saturated(U8x16 a, U8x16 b) { return as<U8x16>(_mm_adds_epu8(raw(a), raw(b))); }
PX_INLINE U16x8 add_saturated(U16x8 a, U16x8 b) { return as<U16x8>(_mm_adds_epu16(raw(a), raw(b))); }
PX_INLINE I16x8 add_saturated(I16x8 a, I16x8 b) { return as<I16x8>(_mm_adds_epi16(raw(a), raw(b))); }
PX_INLINE U8x16 sub_saturated(U8x16 a, U8x16 b) { return as<U8x16>(_mm_subs_epu8(raw(a), raw(b))); }
PX_INLINE U16x8 sub_saturated(U16x8 a, U16x8 b) { return as<U16x8>(_mm_subs_epu16(raw(a), raw(b))); }
PX_INLINE I16x8 sub_saturated(I16x8 a, I16x8 b) { return as<I16x8>(_mm_subs_epi16(raw(a), raw(b))); }

PX_INLINE U8x16 abs_difference(U8x16 a, U8x16 b) { return sub_saturated(a, b) | sub_saturated(b, a); }

// The sum of |a - b| over each half.
PX_INLINE U64x2 sum_abs_differences(U8x16 a, U8x16 b) { return as<U64x2>(_mm_sad_epu8(raw(a), raw(b))); }

PX_INLINE I16x8 absolute(I16x8 v) { return v < 0 ? -v : v; }

// (a + b + 1) >> 1
PX_INLINE U8x16 average(U8x16 a, U8x16 b) { return as<U8x16>(_mm_avg_epu8(raw(a), raw(b))); }
PX_INLINE U16x8 average(U16x8 a, U16x8 b) { return as<U16x8>(_mm_avg_epu16(raw(a), raw(b))); }

// (a * b) >> 16
PX_INLINE U16x8 mul_high(U16x8 a, U16x8 b) { return as<U16x8>(_mm_mulhi_epu16(raw(a), raw(b))); }
PX_INLINE I16x8 mul_high(I16x8 a, I16x8 b) { return as<I16x8>(_mm_mulhi_epi16(raw(a), raw(b))); }

// (a * b) >> 32
PX_INLINE U32x4 mul_high(U32x4 a, U32x4 b) {
  const auto even = as<U64x2>(_mm_mul_epu32(raw(a), raw(b)));
  const auto odd = as<U64x2>(_mm_mul_epu32(raw(as<U64x2>(a) >> 32), raw(as<U64x2>(b) >> 32)));
  return as<U32x4>(even >> 32) | (as<U32x4>(odd) & U32x4{0, ~0u, 0, ~0u});
}

// (a * b + 2^14) >> 15
PX_INLINE I16x8 mul_rounded(I16x8 a, I16x8 b) {
#ifdef __SSSE3__
  return as<I16x8>(_mm_mulhrs_epi16(raw(a), raw(b)));
#else
  const U16x8 low = as<U16x8>(a) * as<U16x8>(b);
  return as<I16x8>(as<U16x8>(mul_high(a, b)) * 2 + (((low >> 14) + 1) >> 1));
#endif
}

// With this factor, `mul_rounded` makes the sum of `count` bytes exactly (sum + count / 2) / count. For
// counts of 1 to 12, and 16.
PX_INLINE constexpr int16_t mean_reciprocal(int count) {
  return count == 1 ? INT16_MAX : static_cast<int16_t>(INT16_MAX / count + 1);
}

// a[2i] * b[2i] + a[2i + 1] * b[2i + 1]
PX_INLINE I32x4 mul_add_pairs(I16x8 a, I16x8 b) { return as<I32x4>(_mm_madd_epi16(raw(a), raw(b))); }

// a[2i] * b[2i] + a[2i + 1] * b[2i + 1], limited to the range of 16 bits.
PX_INLINE I16x8 mul_add_byte_pairs(U8x16 a, I8x16 b) {
#ifdef __SSSE3__
  return as<I16x8>(_mm_maddubs_epi16(raw(a), raw(b)));
#else
  const I16x8 even = (as<I16x8>(a) & 0xff) * (as<I16x8>(as<U16x8>(b) << 8) >> 8);
  return add_saturated(even, as<I16x8>(as<U16x8>(a) >> 8) * (as<I16x8>(b) >> 8));
#endif
}

// Bit i is the top bit of byte i.
PX_INLINE unsigned top_bits(I8x16 bytes) { return _mm_movemask_epi8(raw(bytes)); }

// ---- Moving lanes ----

// Lane i is lane `Source(i)` of `a` and `b` taken as one row. `Source` is a lambda without captures.
template <class V, class Source>
PX_INLINE V pick_lanes(V a, V b, Source) {
  return [&]<int... I>(std::integer_sequence<int, I...>) {
    return __builtin_shufflevector(a, b, Source{}(I)...);
  }
  (std::make_integer_sequence<int, kLanes<V>>());
}

// a[0], b[0], a[1], b[1] and so on, from the low or the high halves.
template <class V>
PX_INLINE V zip_low(V a, V b) {
  return pick_lanes(a, b, [](int i) { return i / 2 + i % 2 * kLanes<V>; });
}

template <class V>
PX_INLINE V zip_high(V a, V b) {
  return pick_lanes(a, b, [](int i) { return (kLanes<V> + i) / 2 + i % 2 * kLanes<V>; });
}

// Moves all bytes toward index 0; zeros come in.
template <int Bytes, class V>
PX_INLINE V shift_down(V value) {
  return as<V>(_mm_srli_si128(raw(value), Bytes));
}

// Byte i is byte `indices[i]`, or 0 where that is negative. Fast only with kHasByteShuffle.
PX_INLINE U8x16 shuffle_bytes(U8x16 bytes, I8x16 indices) {
#ifdef __SSSE3__
  return as<U8x16>(_mm_shuffle_epi8(raw(bytes), raw(indices)));
#else
  return make_vector<U8x16>([&](int i) { return indices[i] < 0 ? 0 : bytes[indices[i]]; });
#endif
}

// The bytes of `set` where `mask` is all ones, those of `clear` where it is 0. One instruction with
// kHasByteBlend.
PX_INLINE U8x16 blend_bytes(I8x16 mask, U8x16 set, U8x16 clear) {
#ifdef __SSE4_1__
  return as<U8x16>(_mm_blendv_epi8(raw(clear), raw(set), raw(mask)));
#else
  return (set & as<U8x16>(mask)) | (clear & ~as<U8x16>(mask));
#endif
}

// ---- Changing the width of lanes ----

PX_INLINE U16x8 widen_low(U8x16 v) { return as<U16x8>(zip_low(v, U8x16{})); }
PX_INLINE U16x8 widen_high(U8x16 v) { return as<U16x8>(zip_high(v, U8x16{})); }
PX_INLINE I16x8 widen_low(I8x16 v) { return as<I16x8>(zip_low(v, v)) >> 8; }
PX_INLINE I16x8 widen_high(I8x16 v) { return as<I16x8>(zip_high(v, v)) >> 8; }
PX_INLINE U32x4 widen_low(U16x8 v) { return as<U32x4>(zip_low(v, U16x8{})); }
PX_INLINE U32x4 widen_high(U16x8 v) { return as<U32x4>(zip_high(v, U16x8{})); }
PX_INLINE I32x4 widen_low(I16x8 v) { return as<I32x4>(zip_low(v, v)) >> 16; }
PX_INLINE I32x4 widen_high(I16x8 v) { return as<I32x4>(zip_high(v, v)) >> 16; }

// The even and the odd bytes, which takes no shuffle.
PX_INLINE U16x8 even_words(U8x16 v) { return as<U16x8>(v) & 0xff; }
PX_INLINE U16x8 odd_words(U8x16 v) { return as<U16x8>(v) >> 8; }

// The lanes of `low`, then those of `high`, each limited to the narrower type's range.
PX_INLINE U8x16 pack_u8(I16x8 low, I16x8 high) { return as<U8x16>(_mm_packus_epi16(raw(low), raw(high))); }
PX_INLINE I8x16 pack_i8(I16x8 low, I16x8 high) { return as<I8x16>(_mm_packs_epi16(raw(low), raw(high))); }
PX_INLINE I16x8 pack_i16(I32x4 low, I32x4 high) { return as<I16x8>(_mm_packs_epi32(raw(low), raw(high))); }
PX_INLINE U16x8 pack_u16(I32x4 low, I32x4 high) {
#ifdef __SSE4_1__
  return as<U16x8>(_mm_packus_epi32(raw(low), raw(high)));
#else
  // Zeroing the negative lanes first keeps the move into the signed range from wrapping.
  const auto to_signed = [](I32x4 v) { return (v & ~(v >> 31)) - 0x8000; };
  return as<U16x8>(pack_i16(to_signed(low), to_signed(high))) ^ 0x8000;
#endif
}

// Four samples from memory as 32-bit lanes.
template <class T>
PX_INLINE I32x4 load_widened(const T* from) {
  const auto samples = load_low<Vec<T, 16 / sizeof(T)>, 4 * sizeof(T)>(from);
#ifdef __SSE4_1__
  if constexpr (std::is_same_v<T, uint8_t>) return as<I32x4>(_mm_cvtepu8_epi32(raw(samples)));
  if constexpr (std::is_same_v<T, uint16_t>) return as<I32x4>(_mm_cvtepu16_epi32(raw(samples)));
  if constexpr (std::is_same_v<T, int16_t>) return as<I32x4>(_mm_cvtepi16_epi32(raw(samples)));
#endif
  if constexpr (sizeof(T) == 2) {
    return as<I32x4>(widen_low(samples));
  } else if constexpr (kHasByteShuffle) {
    return as<I32x4>(shuffle_bytes(samples, as<I8x16>(I32x4{0, 1, 2, 3} | ~0xff)));
  } else {
    return as<I32x4>(widen_low(widen_low(samples)));
  }
}

// ---- The 16-byte parts of the widest register ----

inline constexpr int kWideParts = kWideBytes / 16;

// The vector whose part i is `part(i)`.
template <class PartAt>
PX_INLINE auto join_parts(PartAt part) {
#ifdef __AVX__
  return as<Wide<Lane<decltype(part(0))>>>(_mm256_set_m128(as<__m128>(part(1)), as<__m128>(part(0))));
#else
  return part(0);
#endif
}

template <class V>
PX_INLINE auto part_of(V value, [[maybe_unused]] int index) {
#ifdef __AVX__
  const auto bits = as<__m256i>(value);
  return as<Vec<Lane<V>, kLanes<V> / 2>>(index ? _mm256_extractf128_si256(bits, 1)
                                               : _mm256_castsi256_si128(bits));
#else
  return value;
#endif
}

// In each part: lanes A0 and A1 of `a`, then lanes B0 and B1 of `b`.
template <int A0, int A1, int B0, int B1>
PX_INLINE Wide<float> pick_in_parts(Wide<float> a, Wide<float> b) {
  return pick_lanes(a, b, [](int i) {
    constexpr int kFirstOfB = kLanes<Wide<float>>, kPicks[] = {A0, A1, kFirstOfB + B0, kFirstOfB + B1};
    return i / 4 * 4 + kPicks[i % 4];
  });
}

// ---- Between integers and floats ----

PX_INLINE F32x4 to_float(I32x4 v) { return _mm_cvtepi32_ps(raw(v)); }
PX_INLINE F64x2 low_to_double(I32x4 v) { return _mm_cvtepi32_pd(raw(v)); }

// In the current rounding mode. A NaN or a value out of range gives INT32_MIN; doubles fill the low half.
PX_INLINE I32x4 round_to_int(F32x4 v) { return as<I32x4>(_mm_cvtps_epi32(v)); }
PX_INLINE I32x4 round_to_int(F64x2 v) { return as<I32x4>(_mm_cvtpd_epi32(v)); }

// The same toward zero.
PX_INLINE I32x4 truncate_to_int(F32x4 v) { return as<I32x4>(_mm_cvttps_epi32(v)); }

#ifdef __AVX__
PX_INLINE Wide<float> to_float(Wide<int32_t> v) { return _mm256_cvtepi32_ps(as<__m256i>(v)); }
PX_INLINE Wide<int32_t> round_to_int(Wide<float> v) { return as<Wide<int32_t>>(_mm256_cvtps_epi32(v)); }
PX_INLINE Wide<int32_t> truncate_to_int(Wide<float> v) { return as<Wide<int32_t>>(_mm256_cvttps_epi32(v)); }
#endif

}  // namespace px::PX_LEVEL

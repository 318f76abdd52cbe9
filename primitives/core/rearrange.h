// Rearranges the bytes of a few vectors, as between packed pixels and planes. Level sources only.
#pragma once

#include <utility>

#include "core/simd.h"

namespace px::PX_LEVEL {

// N vectors, taken as one row of 16 N bytes.
template <int N>
struct Bytes {
  U8x16 part[N];

  PX_INLINE U8x16& operator[](int i) { return part[i]; }
  PX_INLINE U8x16 operator[](int i) const { return part[i]; }
};

template <int N>
PX_INLINE Bytes<N> load_bytes(const uint8_t* from) {
  Bytes<N> bytes;
  for (int i = 0; i < N; ++i) bytes[i] = load<U8x16>(from + i * sizeof(U8x16));
  return bytes;
}

template <int N>
PX_INLINE void store_bytes(uint8_t* to, const Bytes<N>& bytes) {
  for (int i = 0; i < N; ++i) store(to + i * sizeof(U8x16), bytes[i]);
}

// What input vector `In` gives to output vector `Out`; no instruction when that is nothing.
template <class Source, int Out, int In>
PX_INLINE U8x16 share_of(U8x16 in) {
  constexpr auto index = [](int i) {
    const int from = Source{}(Out * 16 + i) - In * 16;
    return from >= 0 && from < 16 ? from : -1;
  };
  constexpr bool kGives = [&] {
    for (int i = 0; i < 16; ++i) {
      if (index(i) >= 0) return true;
    }
    return false;
  }();
  if constexpr (!kGives) return U8x16{};
  constexpr I8x16 kIndices = make_vector<I8x16>(index);
  return shuffle_bytes(in, kIndices);
}

template <class Source, int Out, int N, int... In>
PX_INLINE U8x16 gather_part(const Bytes<N>& in, std::integer_sequence<int, In...>) {
  return (... | share_of<Source, Out, In>(in[In]));
}

// Byte i of the result is byte `Source(i)` of `in`, or 0 where that is negative. `Source` is a lambda without
// captures. Fast only with kHasByteShuffle.
template <int M, int N, class Source>
PX_INLINE Bytes<M> rearrange(const Bytes<N>& in, Source) {
  return [&]<int... Out>(std::integer_sequence<int, Out...>) {
    return Bytes<M>{gather_part<Source, Out>(in, std::make_integer_sequence<int, N>())...};
  }
  (std::make_integer_sequence<int, M>());
}

// The even and the odd bytes, each in a signed 16-bit lane.
PX_INLINE I16x8 even_bytes(U8x16 bytes) { return as<I16x8>(even_words(bytes)); }
PX_INLINE I16x8 odd_bytes(U8x16 bytes) { return as<I16x8>(odd_words(bytes)); }

// The inverse, for lanes of 0 to 255.
PX_INLINE U8x16 join_bytes(I16x8 even, I16x8 odd) { return as<U8x16>(as<U16x8>(even) | as<U16x8>(odd) << 8); }

// One channel of packed three-channel pixels whose samples are the lanes of V. The three vectors hold each
// channel once in each lane, so two blends bring it into one vector and one shuffle puts it in order.
template <class V, int Channel>
PX_INLINE U8x16 collect_channel(const Bytes<3>& packed) {
  constexpr int N = kLanes<V>;
  const V two =
      pick_lanes(as<V>(packed[0]), as<V>(packed[1]), [](int i) { return i % 3 == Channel ? i : N + i; });
  const V all =
      pick_lanes(two, as<V>(packed[2]), [](int i) { return (2 * N + i) % 3 == Channel ? N + i : i; });
  return as<U8x16>(pick_lanes(all, all, [](int pixel) { return (3 * pixel + Channel) % N; }));
}

// Without a byte shuffle: zipping the two halves of 48 bytes moves byte i to 2i mod 47, so doing it four
// times moves channel c of pixel p from 3p + c to 16c + p.
inline constexpr int kZipsToPlanes = 4;

// Sixteen three-byte pixels as one vector for each channel.
PX_INLINE Bytes<3> load_planes(const uint8_t* pixels) {
  Bytes<3> v = load_bytes<3>(pixels);
  if constexpr (kHasByteBlend)
    return {collect_channel<U8x16, 0>(v), collect_channel<U8x16, 1>(v), collect_channel<U8x16, 2>(v)};
  if constexpr (kHasByteShuffle) return rearrange<3>(v, [](int i) { return i % 16 * 3 + i / 16; });
  for (int round = 0; round < kZipsToPlanes; ++round) {
    v = {zip_low(v[0], shift_down<8>(v[1])), zip_low(shift_down<8>(v[0]), v[2]),
         zip_low(v[1], shift_down<8>(v[2]))};
  }
  return v;
}

PX_INLINE void store_planes(uint8_t* pixels, Bytes<3> v) {
  if constexpr (kHasByteShuffle) {
    return store_bytes(pixels, rearrange<3>(v, [](int i) { return i % 3 * 16 + i / 3; }));
  }
  for (int round = 0; round < kZipsToPlanes; ++round) {
    v = {pack_u8(even_bytes(v[0]), even_bytes(v[1])), pack_u8(even_bytes(v[2]), odd_bytes(v[0])),
         pack_u8(odd_bytes(v[1]), odd_bytes(v[2]))};
  }
  store_bytes(pixels, v);
}

}  // namespace px::PX_LEVEL

// Which order of addition each six-tap pass has. Results are to stay the same, to the last bit, at each
// level.
#include "resize/passes/sixtap.h"

#include "resize/separable/weighted_sum.h"

namespace px::PX_LEVEL {
namespace {

template <class Order>
using Sum = WeightedSum<6, Order>;

// True only when this source is built for the level 5 group. The choices below are made at compile
// time.
constexpr bool kAvx = kGroup == LevelGroup::lv5;
template <class T>
constexpr bool kAvxFloat = kAvx&& std::is_same_v<T, float>;
template <class T>
constexpr bool kDouble = std::is_same_v<T, double>;

// Doubles change order at level 5, from `Sequential6` to `Pairs6`; the other types have `Pairs6`
// at each level.
template <class T>
using C3Order = std::conditional_t<kDouble<T> && !kAvx, Sequential6, Pairs6>;
template <class T>
using C4Order = std::conditional_t<kAvxFloat<T>, EvenOdd6, C3Order<T>>;

template <class T>
using C3in4Order = std::conditional_t<std::is_same_v<T, float>, FromZero<Sequential6>, Sequential6>;
// Doubles, and floats at level 5, add in pairs here but not in `C3in4Order`, so `vpass` and
// `vpass_c3in4` may differ in the last bit for them. Integers share one order.
template <class T>
using ContiguousOrder = std::conditional_t<kDouble<T> || kAvxFloat<T>, Pairs6, C3in4Order<T>>;

// A column's order goes by whether its weights start at a multiple of 16 bytes, as every other column's do.
template <class T>
void filter_c1_by_alignment(Columns<T, float, float> run) {
  using Aligned = EvenOddEndsFirst6;
  using Unaligned = EvenOdd6;
  // Six floats take 24 bytes, so a table at address 32 has its columns at 32, 56 and 80: on the
  // boundary, 8 bytes past it, and on it again. The address of the caller's table therefore
  // affects the result, and a copy placed elsewhere may change the last bits.
  if (bytes_to_boundary(run.weights, sizeof(F32x4)) == 0) {
    filter_c1<Sum<Alternating<Aligned, Unaligned>>>(run);
  } else {
    filter_c1_in_runs<2, Sum<Alternating<Unaligned, Aligned>>, Sum<Aligned>>(run);
  }
}

// `Row` has a default, so naming `Order` and `T` settles the signature and `vpass_c3in4` can pass
// this function by name.
template <class Order, class T, class Row = const Real<T>*>
void combine(T* dst, int32_t count, Row weights, Row r0, Row r1, Row r2, Row r3, Row r4, Row r5) {
  combine_weighted<Order>(dst, count, weights, r0, r1, r2, r3, r4, r5);
}

}  // namespace

template <class T>
void SixTapPasses<T>::hpass_c1(const T* src, const int32_t* offsets, Row weights, Real<T>* out,
                               int32_t count) {
  const Columns run{src, offsets, weights, out, count};
  if constexpr (kDouble<T> && kAvx) {
    filter_c1_in_runs<2, Sum<OuterPairs6>, Sum<EvenOdd6>>(run);
  } else if constexpr (kDouble<T>) {
    filter_c1<Sum<EvenOdd6>>(run);
  } else if constexpr (kAvxFloat<T>) {
    // With 10 columns, the first 8 take the alternating orders and the last 2 take `EvenOdd6`.
    // Splitting a row into several calls can thus change its results.
    filter_c1_in_runs<4, Sum<Alternating<Pairs6, PairsFromRight6>>, Sum<EvenOdd6>>(run);
  } else {
    filter_c1_by_alignment(run);
  }
}

template <class T>
void SixTapPasses<T>::hpass_c1_for_lanczos(const T* src, const int32_t* offsets, Row weights, Real<T>* out,
                                           int32_t count) {
  // One order for the whole row, whatever its count; `hpass_c1` would switch formula for the
  // columns left over from runs of four.
  if constexpr (kAvxFloat<T>) {
    filter_c1<Sum<Sequential6>>(Columns{src, offsets, weights, out, count});
  } else {
    hpass_c1(src, offsets, weights, out, count);
  }
}

template <class T>
void SixTapPasses<T>::hpass_c3(const T* src, int32_t pixel_stride, const int32_t* offsets, Row weights,
                               Real<T>* out, int32_t count) {
  filter_c3<Sum<C3Order<T>>>(Columns{src, offsets, weights, out, count}, pixel_stride);
}

template <class T>
void SixTapPasses<T>::hpass_c4(const T* src, const int32_t* offsets, Row weights, Real<T>* out,
                               int32_t count) {
  filter_c4<Sum<C4Order<T>>>(Columns{src, offsets, weights, out, count});
}

template <class T>
void SixTapPasses<T>::vpass(T* dst, int32_t count, Row weights, Row r0, Row r1, Row r2, Row r3, Row r4,
                            Row r5) {
  combine<ContiguousOrder<T>>(dst, count, weights, r0, r1, r2, r3, r4, r5);
}

template <class T>
void SixTapPasses<T>::vpass_c3in4(T* dst, int32_t width, Row weights, Row r0, Row r1, Row r2, Row r3, Row r4,
                                  Row r5) {
  // The count is tripled in 64 bits, since three times a large `width` can exceed `int32_t`.
  combine_into_c3in4(dst, int64_t{3} * width, combine<C3in4Order<T>, T>, weights, r0, r1, r2, r3, r4, r5);
}

// The member definitions are visible only in this source, so each sample type needs its
// instantiation here.
template struct SixTapPasses<uint8_t>;
template struct SixTapPasses<uint16_t>;
template struct SixTapPasses<int16_t>;
template struct SixTapPasses<float>;
template struct SixTapPasses<double>;

}  // namespace px::PX_LEVEL

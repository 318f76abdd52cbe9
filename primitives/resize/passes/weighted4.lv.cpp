// Which order of addition each four-tap pass has. Results are to stay the same, to the last bit, at each
// level.
#include "resize/passes/weighted4.h"

#include "resize/separable/weighted_sum.h"

namespace px::PX_LEVEL {
namespace {

template <class Order>
using Sum = WeightedSum<4, Order>;

// Doubles differ from the other types, but no level does: three-channel pixels have the same order
// everywhere.
template <class T>
using C3Order = std::conditional_t<std::is_same_v<T, double>, Sequential4, OuterInner4>;
// Float at level 5 is the one exception; the rest follow `C3Order`.
template <class T>
using C4Order =
    std::conditional_t<std::is_same_v<T, float> && kGroup == LevelGroup::lv5, EvenOdd4, C3Order<T>>;
// Only doubles depart from the `Pairs4` of the contiguous pass.
template <class T>
using C3in4Order = std::conditional_t<std::is_same_v<T, double>, Sequential4, Pairs4>;

template <class Order, class T, class Row = const Real<T>*>
void combine(T* dst, int32_t count, Row weights, Row r0, Row r1, Row r2, Row r3) {
  combine_weighted<Order>(dst, count, weights, r0, r1, r2, r3);
}

}  // namespace

template <class T>
void Weighted4Passes<T>::hpass_c1(const T* src, int32_t count, const int32_t* offsets, Row weights,
                                  Real<T>* out) {
  const Columns run{src, offsets, weights, out, count};
  // With 7 columns, the first 4 add in `Pairs4` and the other 3 in `EvenOdd4`, so a column's last
  // bits depend on the count as well as on its taps.
  if constexpr (!std::is_same_v<T, double>) {
    filter_c1_in_runs<4, Sum<Pairs4>, Sum<EvenOdd4>>(run);
  } else if constexpr (kGroup == LevelGroup::lv01) {
    filter_c1<Sum<EvenOdd4>>(run);
  } else {
    // Doubles go in runs of two: of 7 columns, 6 use `Pairs4` and one `EvenOdd4`.
    filter_c1_in_runs<2, Sum<Pairs4>, Sum<EvenOdd4>>(run);
  }
}

template <class T>
void Weighted4Passes<T>::hpass_c3(const T* src, int32_t count, int32_t pixel_stride, const int32_t* offsets,
                                  Row weights, Real<T>* out) {
  filter_c3<Sum<C3Order<T>>>(Columns{src, offsets, weights, out, count}, pixel_stride);
}

template <class T>
void Weighted4Passes<T>::hpass_c4(const T* src, int32_t count, const int32_t* offsets, Row weights,
                                  Real<T>* out) {
  filter_c4<Sum<C4Order<T>>>(Columns{src, offsets, weights, out, count});
}

// The order is fixed, with no choice by type or level; the shared names in the header rely on
// that.
template <class T>
void Weighted4Passes<T>::vpass(T* dst, int32_t count, Row weights, Row r0, Row r1, Row r2, Row r3) {
  combine<Pairs4>(dst, count, weights, r0, r1, r2, r3);
}

template <class T>
void Weighted4Passes<T>::vpass_c3in4(T* dst, int32_t width, Row weights, Row r0, Row r1, Row r2, Row r3) {
  // Tripling in 64 bits keeps a large `width` from overflowing.
  combine_into_c3in4(dst, int64_t{3} * width, combine<C3in4Order<T>, T>, weights, r0, r1, r2, r3);
}

// A further sample type needs a line here, or its passes won't link.
template struct Weighted4Passes<uint8_t>;
template struct Weighted4Passes<uint16_t>;
template struct Weighted4Passes<int16_t>;
template struct Weighted4Passes<float>;
template struct Weighted4Passes<double>;

}  // namespace px::PX_LEVEL

// The forms of kernel, each of which only says where its formula's arguments lie. Level sources only.
#pragma once

#include <cstdint>

#include "fixed_filters/elementwise.h"
#include "fixed_filters/padding.h"

namespace px::PX_LEVEL {

// The rows or columns of the mask that a formula takes, in the order of its arguments. No other is read.
template <int... Index>
struct Taps {};
inline constexpr Taps<0, 1, 2> kThreeTaps;
inline constexpr Taps<0, 1, 2, 3, 4> kFiveTaps;

template <class T>
PX_INLINE Input<T> input_row(const void* top, ptrdiff_t step, int row) {
  return input<T>(Rows{static_cast<const uint8_t*>(top), step}[row]);
}

// A FixColumnPass over samples of T.
template <class T, Padding Pads, class V = Sums<T>, int... Row, class Formula>
PX_INLINE void column_pass(const void* src, void* buffer, int32_t count, int32_t src_step, Taps<Row...>,
                           Formula formula) {
  map_elements<V, Sum<T>>(buffer, count, formula, input_row<T>(src, src_step, Row)...);
  pad_buffers<Pads, Sum<T>>(count, buffer);
}

// The FixColumnPass that moves the sums of five rows down by one.
template <class T, Padding Pads, class V = Sums<T>>
PX_INLINE void slide_column_sums(const void* src, void* buffer, int32_t count, int32_t src_step) {
  const auto slide = [](V sum, V leaving, V entering) { return (sum - leaving) + entering; };
  map_elements<V, Sum<T>>(buffer, count, slide, input<Sum<T>>(buffer), input<T>(src),
                          input_row<T>(src, src_step, 5));
  pad_buffers<Pads, Sum<T>>(count, buffer);
}

// A FixRowOutput into samples of T.
template <class T, FixLayout Layout, class V = Sums<T>, int... Column, class Formula>
PX_INLINE void row_output(const void* buffer, void* dst, int32_t count, Taps<Column...>, Formula formula) {
  map_elements<V, T, Layout>(dst, count, formula,
                             input<Lane<V>>(buffer, Column * kElementDistance<Layout>)...);
}

// A FixCentreRowOutput from samples of T into those of Dst. The centre is the formula's first argument.
template <class T, FixLayout Layout, class Dst = T, int... Column, class Formula>
PX_INLINE void centre_row_output(const void* centres, const void* buffer, void* dst, int32_t count,
                                 Taps<Column...>, Formula formula) {
  map_elements<Sums<T>, Dst, Layout>(dst, count, formula, input<T>(centres),
                                     input<Sum<T>>(buffer, Column * kElementDistance<Layout>)...);
}

// A FixRowPass over one channel of T.
template <class T, Padding Pads, int... Column, class Formula>
PX_INLINE void row_pass(const void* src, void* buffer, int32_t count, Taps<Column...>, Formula formula) {
  map_elements<Sums<T>, Sum<T>>(buffer, count, formula, input<T>(src, Column)...);
  pad_buffers<Pads, Sum<T>>(count, buffer);
}

// A FixProfilePass over samples of T, whose five taps lie `tap_step` bytes apart.
template <class T, Padding Pads, class Formula>
PX_INLINE void profile_pass(const void* src, ptrdiff_t tap_step, Profiles<void*> buffers, int32_t count,
                            Formula formula) {
  const auto tap = [&](int index) { return input_row<T>(src, tap_step, index); };
  map_profiles<Sums<T>>(buffers, count, formula, tap(0), tap(1), tap(2), tap(3), tap(4));
  pad_buffers<Pads, Sum<T>>(count, buffers.outer, buffers.inner, buffers.centre);
}

// A FixRowCombine of the given rows into samples of T.
template <class T, FixLayout Layout, class V = Sums<T>, class Formula, class... Row>
PX_INLINE void row_combine(void* dst, int32_t count, Formula formula, const Row*... rows) {
  map_elements<V, T, Layout>(dst, count, formula, input<Lane<V>>(rows)...);
}

}  // namespace px::PX_LEVEL

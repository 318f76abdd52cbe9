// The float sum of a window's columns. The order of additions is all that differs between layouts and
// levels, and it shows in the last bits. Level sources only.
#pragma once

#include "resize/area/kernels.h"
#include "resize/area/quads.h"
#include "resize/area/windows.h"

namespace px::PX_LEVEL {

// As many whole blocks of columns as a run has are dealt round to partial sums, which are then added as a
// tree. The columns before and after those blocks are added in turn.
struct RunOrder {
  int32_t partials;
  int32_t block;
  bool aligned = false;  // Blocks start at a column that is a multiple of 4.
};

inline constexpr RunOrder kInTurn{.partials = 1, .block = INT32_MAX};
inline constexpr RunOrder kFourSumsBy4{.partials = 4, .block = 4};
inline constexpr RunOrder kFourSumsBy8{.partials = 4, .block = 8};
inline constexpr RunOrder kEightSums{.partials = 8, .block = 8};
inline constexpr RunOrder kEightSumsAligned{.partials = 8, .block = 8, .aligned = true};

// An order for each RszAreaCase.
struct RunOrders {
  RunOrder whole, frac_y, frac_x, frac_xy;
};

// clang-format off
//                                              whole              frac_y        frac_x        frac_xy
inline constexpr RunOrders kOneChannelOrders   {kEightSumsAligned, kInTurn,      kEightSums,   kEightSums};
inline constexpr RunOrders kThreeChannelOrders {kFourSumsBy8,      kFourSumsBy8, kFourSumsBy8, kFourSumsBy8};
inline constexpr RunOrders kFourChannelOrders  {kFourSumsBy8,      kFourSumsBy8, kFourSumsBy4, kFourSumsBy4};
// clang-format on

template <int Channels>
PX_INLINE RunOrder run_order(RszAreaCase ratio_case) {
  if (Channels > 1 && kGroup < LevelGroup::lv4) return kInTurn;
  constexpr RunOrders kOrders = Channels == 1   ? kOneChannelOrders
                                : Channels == 3 ? kThreeChannelOrders
                                                : kFourChannelOrders;
  switch (ratio_case) {
    case PX_RSZ_AREA_WHOLE: return kOrders.whole;
    case PX_RSZ_AREA_FRAC_Y: return kOrders.frac_y;
    case PX_RSZ_AREA_FRAC_X: return kOrders.frac_x;
    default: return kOrders.frac_xy;
  }
}

// Adds columns `begin` up to `end` of `run` to `sum`, one after the other.
template <int Stride>
PX_INLINE F32x4 add_in_turn(F32x4 sum, const float* run, ptrdiff_t begin, ptrdiff_t end) {
  for (const float* column = run + begin * Stride; column != run + end * Stride; column += Stride)
    sum += load<F32x4>(column);
  return sum;
}

PX_INLINE F32x4 add_as_tree(const F32x4 (&p)[8], int32_t partials) {
  if (partials == 8) return ((p[0] + p[4]) + (p[1] + p[5])) + ((p[2] + p[6]) + (p[3] + p[7]));
  return (p[0] + p[1]) + (p[2] + p[3]);
}

// Adds the whole columns of `window`, the first of which is at `run`, to `sum`.
template <int Stride>
F32x4 add_long_run(F32x4 sum, const float* run, const AreaWindow& window, RunOrder order) {
  const int32_t lead = order.aligned ? -window.first & (kQuad - 1) : 0;
  const int32_t dealt = (window.unclipped_count - lead) / order.block * order.block;
  if (dealt == 0) return add_in_turn<Stride>(sum, run, 0, window.count);

  const ptrdiff_t begin = min(lead, window.count), end = min(lead + dealt, window.count);
  F32x4 partial[8] = {add_in_turn<Stride>(sum, run, 0, begin)};
  for (ptrdiff_t x = begin; x < end; ++x)
    partial[(x - begin) & (order.partials - 1)] += load<F32x4>(run + x * Stride);
  return add_in_turn<Stride>(add_as_tree(partial, order.partials), run, end, window.count);
}

// A pixel is summed as a quad whatever its size; the lanes past its channels mean nothing.
template <int Stride>
PX_INLINE F32x4 sum_window(const float* sums, const AreaWindow& window, RunOrder order) {
  const float* const run = sums + ptrdiff_t{window.first} * Stride;
  const float* const end = run + ptrdiff_t{window.count} * Stride;
  F32x4 sum{};
  if (window.weight_before > 0) sum = weigh_quad(load<F32x4>(run - Stride), window.weight_before);
  if (window.unclipped_count < order.block) {
    sum = add_in_turn<Stride>(sum, run, 0, window.count);
  } else {
    sum = add_long_run<Stride>(sum, run, window, order);
  }
  if (window.weight_after > 0) sum += weigh_quad(load<F32x4>(end), window.weight_after);
  return sum;
}

}  // namespace px::PX_LEVEL

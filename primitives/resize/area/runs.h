// The float sum of a window's columns. The order of additions is all that differs between layouts and
// levels, and it shows in the last bits. Level sources only.
#pragma once

#include "resize/area/kernels.h"
#include "resize/area/quads.h"
#include "resize/area/windows.h"

namespace px::PX_LEVEL {

// As many whole blocks as a run has are dealt round to partial sums, which are then added as a tree. The rest
// of the run follows one column at a time.
struct RunOrder {
  int32_t block;
  int32_t partials;
  bool aligned = false;  // Blocks start at a column that is a multiple of 4.
};

inline constexpr RunOrder kColumnByColumn{INT32_MAX, 1};

template <int Channels>
PX_INLINE RunOrder run_order(RszAreaCase ratio_case) {
  if (Channels == 1) {
    if (ratio_case == PX_RSZ_AREA_FRAC_Y) return kColumnByColumn;
    return {.block = 8, .partials = 8, .aligned = ratio_case == PX_RSZ_AREA_WHOLE};
  }
  if (kGroup < LevelGroup::lv4) return kColumnByColumn;
  return {.block = Channels == 4 && (ratio_case & PX_RSZ_AREA_FRAC_X) ? 4 : 8, .partials = 4};
}

// Adds the whole columns of `window`, the first of which is at `run`, to `sum`.
template <int Stride>
F32x4 add_long_run(F32x4 sum, const float* run, const AreaWindow& window, RunOrder order) {
  const int32_t lead = order.aligned ? -window.first & (kQuad - 1) : 0;
  const int32_t dealt = (window.unclipped_count - lead) / order.block * order.block;
  ptrdiff_t x = 0;
  const auto add_up_to = [&](int32_t end, auto target) {
    for (; x < min(end, window.count); ++x) *target() += load<F32x4>(run + x * Stride);
  };

  if (dealt > 0) {
    F32x4 partial[2 * kQuad] = {sum};
    add_up_to(lead, [&] { return partial; });
    add_up_to(lead + dealt, [&] { return partial + ((x - lead) & (order.partials - 1)); });
    for (int i = kQuad; i < order.partials; ++i) partial[i - kQuad] += partial[i];
    sum = (partial[0] + partial[1]) + (partial[2] + partial[3]);
  }
  add_up_to(window.count, [&] { return &sum; });
  return sum;
}

// A pixel is summed as a quad whatever its size; the lanes past its channels mean nothing.
template <int Stride>
PX_INLINE F32x4 sum_window(const float* sums, const AreaWindow& window, RunOrder order) {
  const float* const run = sums + ptrdiff_t{window.first} * Stride;
  const float* const end = run + ptrdiff_t{window.count} * Stride;
  F32x4 sum{};
  if (window.weight_before > 0) sum = weigh_quad(load<F32x4>(run - Stride), window.weight_before);
  if (window.unclipped_count < order.block) {
    for (const float* column = run; column != end; column += Stride) sum += load<F32x4>(column);
  } else {
    sum = add_long_run<Stride>(sum, run, window, order);
  }
  if (window.weight_after > 0) sum += weigh_quad(load<F32x4>(end), window.weight_after);
  return sum;
}

}  // namespace px::PX_LEVEL

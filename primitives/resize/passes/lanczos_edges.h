// Lanczos-3 is six-tap filtering whose taps may leave the image, where its edge pixels are repeated. This is
// the part that minds the edges, over any family of six-tap passes.
#pragma once

#include <algorithm>

#include "core/region.h"
#include "resize/passes/lanczos_weights.h"
#include "resize/separable/sum_order.h"
#include "resize/separable/walk.h"

namespace px {

// One source row of an image at least five pixels wide, so that no column reaches past both edges.
template <class T, int Channels>
class EdgedRow {
 public:
  static constexpr int kTaps = 6, kBefore = taps_before_base(kTaps), kAfter = kTaps - 1 - kBefore;

  EdgedRow(const T* src, int64_t pitch, int32_t roi_x, int32_t width_from_x)
      : src_(src), pitch_(pitch), first_(-(roi_x * pitch)), last_((width_from_x - 1) * pitch) {}

  // Filters the columns near the edges, and leaves the others to `interior(offsets, weights, out, count)`.
  // The offsets lie inside the image and never decrease.
  template <class Interior>
  void filter(const int32_t* offsets, const float* weights, float* out, int32_t count,
              Interior interior) const {
    const auto filter_at_edge = [&](ptrdiff_t x) {
      const auto block = load<RszSixTapWeights>(weights + x * kTaps);
      for (int c = 0; c < Channels; ++c) out[x * Channels + c] = edge_value(offsets[x], c, block);
    };
    ptrdiff_t begin = 0, end = count;
    while (begin < end && offsets[begin] < first_ + kBefore * pitch_) filter_at_edge(begin++);
    while (begin < end && offsets[end - 1] > last_ - kAfter * pitch_) filter_at_edge(--end);
    if (begin < end) interior(offsets + begin, weights + begin * kTaps, out + begin * Channels, end - begin);
  }

 private:
  // The weights of the taps on and past the edge are added first, and multiply the edge's sample once.
  float edge_value(int64_t offset, int channel, const RszSixTapWeights& weights) const {
    const auto sample = [&](int64_t at) -> float {
      return load<T>(src_ + std::clamp(at, first_, last_) + channel);
    };
    RszSixTapWeights products;
    for (int tap = 0; tap < kTaps; ++tap)
      products[tap] = weights[tap] * sample(offset + (tap - kBefore) * pitch_);
    const auto fold = [&](int64_t edge, auto folded, auto others) {
      return folded.sum(weights) * sample(edge) + others.sum(products);
    };

    if (offset == first_) return fold(first_, InOrder<0, 1, 2>(), InOrder<3, 4, 5>());
    if (offset == first_ + pitch_) return fold(first_, InOrder<0, 1>(), InOrder<2, 3, 4, 5>());
    if (offset == last_) return fold(last_, InOrder<2, 3, 4, 5>(), InOrder<0, 1>());
    // A region that starts at the image's left edge has other orders of addition at the right one.
    if (offset == last_ - pitch_) {
      const InOrder<3, 4, 5> folded;
      return first_ == 0 ? fold(last_, folded, InOrder<2, 0, 1>()) : fold(last_, folded, InOrder<0, 1, 2>());
    }
    const InOrder<4, 5> folded;
    return first_ == 0 ? fold(last_, folded, InOrder<3, 0, 1, 2>())
                       : fold(last_, folded, InOrder<0, 1, 2, 3>());
  }

  const T* src_;
  int64_t pitch_;
  int64_t first_;  // The offsets of the image's first and last pixel.
  int64_t last_;
};

// The horizontal passes of `SixTap` with edges. `roi_x` pixels of the image lie left of `src`, and
// `width_from_x` from there on. `CopyRow` is a VecCopy of 32-bit elements.
template <class SixTap, auto& CopyRow>
struct LanczosPassesOver : SixTap {
  using T = typename SixTap::Sample;
  static constexpr auto& copy_row = CopyRow;

  static void hpass_c1(const T* src, const int32_t* offsets, const float* weights, float* out, int32_t count,
                       int32_t roi_x, int32_t width_from_x) {
    EdgedRow<T, 1>(src, 1, roi_x, width_from_x).filter(offsets, weights, out, count, [&](auto... run) {
      SixTap::hpass_c1_for_lanczos(src, run...);
    });
  }

  static void hpass_c3(const T* src, int32_t pixel_stride, const int32_t* offsets, const float* weights,
                       float* out, int32_t count, int32_t roi_x, int32_t width_from_x) {
    EdgedRow<T, 3>(src, pixel_stride, roi_x, width_from_x)
        .filter(offsets, weights, out, count,
                [&](auto... run) { SixTap::hpass_c3(src, pixel_stride, run...); });
  }

  static void hpass_c4(const T* src, const int32_t* offsets, const float* weights, float* out, int32_t count,
                       int32_t roi_x, int32_t width_from_x) {
    EdgedRow<T, 4>(src, 4, roi_x, width_from_x).filter(offsets, weights, out, count, [&](auto... run) {
      SixTap::hpass_c4(src, run...);
    });
  }
};

// A LanczosKernel. The first base row may be any row of the image. The ring sees for itself how far the base
// has moved, so it has no use for `single_step`.
template <class Passes, KernelLayout Layout, class T = typename Passes::Sample>
void lanczos_kernel(const T* src, T* dst, int32_t src_step, int32_t dst_step, int32_t width, int32_t height,
                    const int32_t* row_offsets, const int32_t* col_offsets, const float* row_weights,
                    const float* col_weights, float* r0, float* r1, float* r2, float* r3, float* r4,
                    float* r5, int32_t roi_x, int32_t roi_y, int32_t width_from_x, int32_t height_from_y,
                    int32_t /*single_step*/, int32_t pixel_stride, int32_t channels) {
  const SeparableJob<Passes, Layout> job{.src = src,
                                         .dst = dst,
                                         .dst_step = dst_step,
                                         .size = {width, height},
                                         .row_offsets = row_offsets,
                                         .col_offsets = col_offsets,
                                         .row_weights = row_weights,
                                         .col_weights = col_weights,
                                         .pixel_stride = pixel_stride,
                                         .channels = channels};
  const int64_t step = src_step, top = -(roi_y * step), bottom = (height_from_y - int64_t{1}) * step;
  const auto inside = [&](int64_t offset) {
    return std::clamp(offset, std::min(top, bottom), std::max(top, bottom));
  };

  RszRowRing<float, 6> ring({r0, r1, r2, r3, r4, r5}, step);
  job.walk(ring, [&](int tap, int64_t offset) {
    float* const out = ring.rows()[tap];
    if (tap > 0 && inside(offset) == inside(offset - step)) {
      Passes::copy_row(ring.rows()[tap - 1], out, job.row_values());
    } else {
      job.filter_row(inside(offset), out, roi_x, width_from_x);
    }
  });
}

}  // namespace px

// The kernel of every separable filter: it walks the destination rows and calls a family's row passes.
//
// A family is a FilterShape with five static passes: `hpass_c1`, `hpass_c3` and `hpass_c4` filter a source
// row into a buffer, and `vpass` and `vpass_c3in4` combine the buffers into a destination row. Only those
// touch samples, so only they are compiled for each level.
#pragma once

#include <tuple>

#include "core/region.h"
#include "resize/separable/filter_shape.h"
#include "resize/separable/row_ring.h"

namespace px {

enum class KernelLayout { c1, cn };

// A kernel's arguments, and the choice of passes that follows from them.
template <class Passes, KernelLayout Layout>
struct SeparableJob {
  using Sample = typename Passes::Sample;
  using Weight = typename Passes::Weight;
  using Value = typename Passes::Value;
  using Ring = RszRowRing<Value, Passes::kTaps>;

  const Sample* src;
  Sample* dst;
  int32_t dst_step;
  PxSize size;
  const int32_t* row_offsets;
  const int32_t* col_offsets;
  const Weight* row_weights;
  const Weight* col_weights;
  int32_t pixel_stride;
  int32_t channels;

  int32_t row_values() const { return Layout == KernelLayout::c1 ? size.width : size.width * channels; }

  // Filters the source row at `offset`. `edges` goes to the passes that mind the image's edges.
  template <class... Edges>
  void filter_row(int64_t offset, Value* out, Edges... edges) const {
    const auto run = [&](auto& pass, auto... stride) {
      if constexpr (Passes::kCountPlace == CountPlace::after_output) {
        pass(src + offset, stride..., col_offsets, col_weights, out, size.width, edges...);
      } else {
        pass(src + offset, size.width, stride..., col_offsets, col_weights, out);
      }
    };
    if (Layout == KernelLayout::c1) return run(Passes::hpass_c1);
    channels == 3 ? run(Passes::hpass_c3, pixel_stride) : run(Passes::hpass_c4);
  }

  // The weights of destination row `y`, in the form that a vertical pass takes them.
  template <class Form>
  Form weights_of_row(int64_t y) const {
    const Weight* const weights = row_weights + y * Passes::kRowWeights;
    if constexpr (std::is_pointer_v<Form>) {
      return weights;
    } else {
      return *weights;
    }
  }

  void combine_row(int64_t y, const Ring& ring) const {
    Sample* const out = dst + y * dst_step;
    const auto run = [&](auto& pass, int32_t count, auto weights) {
      std::apply([&](auto*... rows) { pass(out, count, weights, rows...); }, ring.rows());
    };
    if (Layout == KernelLayout::c1 || pixel_stride == channels) {
      run(Passes::vpass, row_values(), weights_of_row<typename Passes::VpassWeights>(y));
    } else {
      run(Passes::vpass_c3in4, size.width, weights_of_row<typename Passes::C3in4Weights>(y));
    }
  }

  // `fill` is that of RszRowRing::move_to.
  template <class Fill>
  void walk(Ring& ring, Fill fill) const {
    if (is_empty(size)) return;
    for (int32_t y = 0; y < size.height; ++y) {
      ring.move_to(row_offsets[y], fill);
      combine_row(y, ring);
    }
  }
};

template <class Passes, KernelLayout Layout, class = std::make_index_sequence<Passes::kTaps>>
struct Separable;

template <class Passes, KernelLayout Layout, size_t... Tap>
struct Separable<Passes, Layout, std::index_sequence<Tap...>> {
  using Job = SeparableJob<Passes, Layout>;

  // A SeparableKernel.
  static void kernel(const typename Job::Sample* src, typename Job::Sample* dst, int32_t src_step,
                     int32_t dst_step, int32_t width, int32_t height, const int32_t* row_offsets,
                     const int32_t* col_offsets, const typename Job::Weight* row_weights,
                     const typename Job::Weight* col_weights, Repeated<typename Job::Value*, Tap>... buffers,
                     int32_t pixel_stride, int32_t channels) {
    const Job job{.src = src,
                  .dst = dst,
                  .dst_step = dst_step,
                  .size = {width, height},
                  .row_offsets = row_offsets,
                  .col_offsets = col_offsets,
                  .row_weights = row_weights,
                  .col_weights = col_weights,
                  .pixel_stride = pixel_stride,
                  .channels = channels};
    typename Job::Ring ring({buffers...}, src_step);
    job.walk(ring, [&](int tap, int64_t offset) { job.filter_row(offset, ring.rows()[tap]); });
  }
};

template <class Passes>
inline constexpr auto& separable_c1 = Separable<Passes, KernelLayout::c1>::kernel;
template <class Passes>
inline constexpr auto& separable_cn = Separable<Passes, KernelLayout::cn>::kernel;

}  // namespace px

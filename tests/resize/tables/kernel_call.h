// Calls the separable kernels in a table's slots.
#pragma once

#include "resize/pixel_formats.h"

namespace px::test {

// The kernel for samples of type T in `format`, among one family's slots.
template <class T, class Slots>
auto kernel_in(const Slots& slots, PixelFormat format) {
  if constexpr (std::is_same_v<T, double>) {
    return format.channels == 1 ? slots.f64c1 : slots.f64cn;
  } else {
    return slot_for<T>(format.channels == 1 ? slots.c1 : slots.cn);
  }
}

// `head` is the arguments before the row buffers, which are the rows of `buffers`. A Lanczos kernel is told
// that its source is a whole image of `src_size`.
template <class Shape, class Slots, class... Head>
void call_kernel(const Slots& slots, PixelFormat format, PxSize src_size,
                 const Image<typename Shape::Value>& buffers, Head... head) {
  using T = typename Shape::Sample;
  auto* const kernel = kernel_in<T>(slots, format);
  [&]<size_t... Tap>(std::index_sequence<Tap...>) {
    if constexpr (std::is_same_v<decltype(*kernel), LanczosKernel<T>&>) {
      kernel(head..., buffers.row(Tap)..., 0, 0, src_size.width, src_size.height, 0, format.stride,
             format.channels);
    } else {
      kernel(head..., buffers.row(Tap)..., format.stride, format.channels);
    }
  }
  (std::make_index_sequence<Shape::kTaps>());
}

}  // namespace px::test

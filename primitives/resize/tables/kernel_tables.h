// The blocks of kernel pointers through which the driver reaches a level's kernels.
//
// A block is four arrays. Each starts at a multiple of 32 bytes, holds its slots in the order of the members
// below and ends with a null. They are structures so that each slot has its kernel's true type.
#pragma once

#include "resize/separable/filter_shape.h"

namespace px {

// Signed samples are copied by the kernels for unsigned ones.
template <class T, class Bits = std::conditional_t<std::is_same_v<T, int16_t>, uint16_t, T>>
using NearestKernelOf = int32_t(const Bits* src, Bits* dst, int32_t dst_step, int32_t width, int32_t height,
                                const int32_t* row_offsets, const int32_t* col_offsets, int32_t pixel_stride);
template <class T>
using NearestKernel = NearestKernelOf<T>;

template <template <class> class Kernel>
struct ThreeTypeSlots {
  Kernel<uint8_t>* u8;
  Kernel<uint16_t>* u16;
  Kernel<float>* f32;
};

template <template <class> class Kernel>
struct FourTypeSlots {
  Kernel<uint8_t>* u8;
  Kernel<uint16_t>* u16;
  Kernel<float>* f32;
  Kernel<int16_t>* s16;
};

// `cn` is for interleaved pixels of three or four channels, `c1` for one channel or one plane.
template <class Slots>
struct LayoutSlots {
  Slots cn;
  Slots c1;
};

template <template <class> class Kernel>
struct FiveTypeSlots {
  FourTypeSlots<Kernel> cn;
  FourTypeSlots<Kernel> c1;
  Kernel<double>* f64c1;
  Kernel<double>* f64cn;
};

struct RszKernelTables {
  static constexpr int kArrayAlignment = 32;

  struct alignas(kArrayAlignment) Nearest {
    FourTypeSlots<NearestKernel> c3, c1, c4;  // Slots 0-11.
    NearestKernel<double>*f64c1, *f64c3, *f64c4;
    const void* end = nullptr;
  } nearest;

  struct alignas(kArrayAlignment) Linear {
    LayoutSlots<FourTypeSlots<LinearKernel>> four_type;  // Slots 0-7.
    FiveTypeSlots<Linear5tKernel> five_type;             // Slots 8-17.
    const void* end = nullptr;
  } linear;

  struct alignas(kArrayAlignment) Weighted4 {
    FiveTypeSlots<Weighted4Kernel> weighted;  // Slots 0-9.
    const void* end = nullptr;
  } weighted4;

  struct alignas(kArrayAlignment) SixTap {
    FiveTypeSlots<SixTapKernel> weighted;                // Slots 0-9.
    LayoutSlots<ThreeTypeSlots<CubicKernel>> cubic;      // Slots 10-15.
    LayoutSlots<ThreeTypeSlots<LanczosKernel>> lanczos;  // Slots 16-21.
    const void* end = nullptr;
  } sixtap;
};

// The kernel for samples of type T among the slots of one layout.
template <class T, class Slots>
constexpr auto slot_for(const Slots& slots) {
  if constexpr (std::is_same_v<T, uint8_t>) return slots.u8;
  if constexpr (std::is_same_v<T, uint16_t>) return slots.u16;
  if constexpr (std::is_same_v<T, float>) return slots.f32;
  if constexpr (std::is_same_v<T, int16_t>) return slots.s16;
}

extern const RszKernelTables rsz_kernels_lv01;
extern const RszKernelTables rsz_kernels_lv23;
extern const RszKernelTables rsz_kernels_lv4;
extern const RszKernelTables rsz_kernels_lv5;
extern const RszKernelTables rsz_kernels_second;  // Plain loops; no driver reads it.

}  // namespace px

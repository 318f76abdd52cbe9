// The names of the levels' separable kernels: each is the common walk over one family's row passes.
#pragma once

#include "core/vec.h"
#include "resize/passes/cubic.h"
#include "resize/passes/lanczos_edges.h"
#include "resize/passes/linear.h"
#include "resize/passes/linear5t.h"
#include "resize/passes/sixtap.h"
#include "resize/passes/weighted4.h"
#include "resize/separable/walk.h"

namespace px {

// Gives each resize kernel a name for the levels by pairing a walk template with a family's
// passes. For every family except Lanczos the walk is separable_cn or separable_c1, and the sample
// type enters only as the argument of the passes class. Lanczos goes through lanczos_kernel
// instead, over an adapter that wraps the six-weight passes, and also exposes its horizontal
// passes. The references at the end reuse suffixed per-level names such as _lv01 and _lv23, so
// they have to follow the aliases they draw on.
PX_LEVEL_ALIAS(rsz_linear_u8cn, separable_cn<LinearPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_linear_u8c1, separable_c1<LinearPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_linear_u16cn, separable_cn<LinearPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_linear_u16c1, separable_c1<LinearPasses<uint16_t>>);
// Signed 16-bit is a separate instantiation from u16, because the same bits mean different values:
// 0xFFFF is 65535 as uint16_t and -1 as int16_t.
PX_LEVEL_ALIAS(rsz_linear_s16cn, separable_cn<LinearPasses<int16_t>>);
PX_LEVEL_ALIAS(rsz_linear_s16c1, separable_c1<LinearPasses<int16_t>>);
PX_LEVEL_ALIAS(rsz_linear_f32cn, separable_cn<LinearPasses<float>>);
PX_LEVEL_ALIAS(rsz_linear_f32c1, separable_c1<LinearPasses<float>>);

// Cubic covers u8, u16 and f32 only. A caller with s16 samples finds no cubic name here, although
// the bilinear group above has one.
PX_LEVEL_ALIAS(rsz_cubic_u8cn, separable_cn<CubicPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_cubic_u8c1, separable_c1<CubicPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_cubic_u16cn, separable_cn<CubicPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_cubic_u16c1, separable_c1<CubicPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_cubic_f32cn, separable_cn<CubicPasses<float>>);
PX_LEVEL_ALIAS(rsz_cubic_f32c1, separable_c1<CubicPasses<float>>);

// The commas inside the angle brackets do not shield themselves from the preprocessor, so this
// text reaches the macro as more than one argument and the macro has to be variadic. The alias
// must come before the Lanczos names, which all go through it.
PX_EACH_LEVEL(template <class T> using LanczosPasses = LanczosPassesOver<SixTapPasses<T>, vec_copy_dwords>);

// Only this family has its horizontal passes named next to its kernels. They are taken from the
// adapter, not from SixTapPasses directly, so they stay the same members that lanczos_kernel is
// given.
PX_LEVEL_ALIAS(rsz_lanczos_hpass_u8c1, LanczosPasses<uint8_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_u8c3, LanczosPasses<uint8_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_u8c4, LanczosPasses<uint8_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_u16c1, LanczosPasses<uint16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_u16c3, LanczosPasses<uint16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_u16c4, LanczosPasses<uint16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_f32c1, LanczosPasses<float>::hpass_c1);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_f32c3, LanczosPasses<float>::hpass_c3);
PX_LEVEL_ALIAS(rsz_lanczos_hpass_f32c4, LanczosPasses<float>::hpass_c4);

// The layout is a template argument here, where the other families choose between two walk
// templates. Swapping cn and c1 would still name a valid kernel, so the suffix has to be matched
// by hand.
PX_LEVEL_ALIAS(rsz_lanczos_u8cn, lanczos_kernel<LanczosPasses<uint8_t>, KernelLayout::cn>);
PX_LEVEL_ALIAS(rsz_lanczos_u8c1, lanczos_kernel<LanczosPasses<uint8_t>, KernelLayout::c1>);
PX_LEVEL_ALIAS(rsz_lanczos_u16cn, lanczos_kernel<LanczosPasses<uint16_t>, KernelLayout::cn>);
PX_LEVEL_ALIAS(rsz_lanczos_u16c1, lanczos_kernel<LanczosPasses<uint16_t>, KernelLayout::c1>);
PX_LEVEL_ALIAS(rsz_lanczos_f32cn, lanczos_kernel<LanczosPasses<float>, KernelLayout::cn>);
PX_LEVEL_ALIAS(rsz_lanczos_f32c1, lanczos_kernel<LanczosPasses<float>, KernelLayout::c1>);

// No driver selects the rest: they are for callers that bring their own weights.
PX_LEVEL_ALIAS(rsz_linear5t_u8cn, separable_cn<Linear5tPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_linear5t_u8c1, separable_c1<Linear5tPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_linear5t_u16cn, separable_cn<Linear5tPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_linear5t_u16c1, separable_c1<Linear5tPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_linear5t_s16cn, separable_cn<Linear5tPasses<int16_t>>);
PX_LEVEL_ALIAS(rsz_linear5t_s16c1, separable_c1<Linear5tPasses<int16_t>>);
PX_LEVEL_ALIAS(rsz_linear5t_f32cn, separable_cn<Linear5tPasses<float>>);
PX_LEVEL_ALIAS(rsz_linear5t_f32c1, separable_c1<Linear5tPasses<float>>);
// Double samples exist for this family and for the four-weight and six-weight ones below, but not
// for bilinear, cubic or Lanczos.
PX_LEVEL_ALIAS(rsz_linear5t_f64cn, separable_cn<Linear5tPasses<double>>);
PX_LEVEL_ALIAS(rsz_linear5t_f64c1, separable_c1<Linear5tPasses<double>>);

PX_LEVEL_ALIAS(rsz_weighted4_u8cn, separable_cn<Weighted4Passes<uint8_t>>);
PX_LEVEL_ALIAS(rsz_weighted4_u8c1, separable_c1<Weighted4Passes<uint8_t>>);
PX_LEVEL_ALIAS(rsz_weighted4_u16cn, separable_cn<Weighted4Passes<uint16_t>>);
PX_LEVEL_ALIAS(rsz_weighted4_u16c1, separable_c1<Weighted4Passes<uint16_t>>);
PX_LEVEL_ALIAS(rsz_weighted4_s16cn, separable_cn<Weighted4Passes<int16_t>>);
PX_LEVEL_ALIAS(rsz_weighted4_s16c1, separable_c1<Weighted4Passes<int16_t>>);
PX_LEVEL_ALIAS(rsz_weighted4_f32cn, separable_cn<Weighted4Passes<float>>);
PX_LEVEL_ALIAS(rsz_weighted4_f32c1, separable_c1<Weighted4Passes<float>>);
PX_LEVEL_ALIAS(rsz_weighted4_f64cn, separable_cn<Weighted4Passes<double>>);
PX_LEVEL_ALIAS(rsz_weighted4_f64c1, separable_c1<Weighted4Passes<double>>);

// These instantiate the plain walks over the same SixTapPasses that the Lanczos adapter wraps, so
// a change to those passes affects both groups.
PX_LEVEL_ALIAS(rsz_sixtap_u8cn, separable_cn<SixTapPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_sixtap_u8c1, separable_c1<SixTapPasses<uint8_t>>);
PX_LEVEL_ALIAS(rsz_sixtap_u16cn, separable_cn<SixTapPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_sixtap_u16c1, separable_c1<SixTapPasses<uint16_t>>);
PX_LEVEL_ALIAS(rsz_sixtap_s16cn, separable_cn<SixTapPasses<int16_t>>);
PX_LEVEL_ALIAS(rsz_sixtap_s16c1, separable_c1<SixTapPasses<int16_t>>);
PX_LEVEL_ALIAS(rsz_sixtap_f32cn, separable_cn<SixTapPasses<float>>);
PX_LEVEL_ALIAS(rsz_sixtap_f32c1, separable_c1<SixTapPasses<float>>);
PX_LEVEL_ALIAS(rsz_sixtap_f64cn, separable_cn<SixTapPasses<double>>);
PX_LEVEL_ALIAS(rsz_sixtap_f64c1, separable_c1<SixTapPasses<double>>);

// One kernel that stands in the blocks of several levels.
inline constexpr auto& rsz_linear5t_f32cn_lv01234 = rsz_linear5t_f32cn_lv01;
// A reference shares its target's address, so this name and the _lv01 one compare equal and no
// second copy of the kernel is made. Changing the _lv01 kernel changes it for every level the
// suffix lists.
inline constexpr auto& rsz_linear5t_f32c1_lv01234 = rsz_linear5t_f32c1_lv01;
inline constexpr auto& rsz_linear5t_f64cn_lv01234 = rsz_linear5t_f64cn_lv01;
inline constexpr auto& rsz_linear5t_f64c1_lv01234 = rsz_linear5t_f64c1_lv01;
// The four-weight names draw on the _lv23 kernel, not on _lv01, and their suffix starts at level
// 2.
inline constexpr auto& rsz_weighted4_f32cn_lv234 = rsz_weighted4_f32cn_lv23;
inline constexpr auto& rsz_weighted4_f32c1_lv234 = rsz_weighted4_f32c1_lv23;
inline constexpr auto& rsz_weighted4_f64c1_lv234 = rsz_weighted4_f64c1_lv23;
inline constexpr auto& rsz_weighted4_f64cn_lv234 = rsz_weighted4_f64cn_lv23;
// The two layouts cover different ranges: this c1 name stops at level 3, while the cn name below
// runs to level 4.
inline constexpr auto& rsz_sixtap_f64c1_lv0123 = rsz_sixtap_f64c1_lv01;
inline constexpr auto& rsz_sixtap_f64cn_lv01234 = rsz_sixtap_f64cn_lv01;

}  // namespace px

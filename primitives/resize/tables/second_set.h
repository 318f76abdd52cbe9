// The names of the second kernel set, which fills `rsz_kernels_second`. No driver selects it. Its kernels are
// the walks of the levels' kernels over the passes of passes/plain.h.
#pragma once

#include "core/vec.h"
#include "resize/passes/lanczos_edges.h"
#include "resize/passes/nearest.h"
#include "resize/passes/plain.h"
#include "resize/separable/walk.h"

namespace px {
namespace second {
// Binds a `_second` name to each kernel and row pass of a set built on the plain passes. Names
// with hpass or vpass reach a single pass, and the other names outside the nearest group are
// complete walks. A walk is given the passes class itself, so it does not depend on the pass
// names. Each name is a reference and shares its target's address. This alias belongs inside
// namespace second, where SixTapPasses means the plain passes, and ahead of the Lanczos names at
// the end, which are built from it.
template <class T>
using LanczosPasses = LanczosPassesOver<SixTapPasses<T>, vec_copy_dwords_second>;
}  // namespace second

// ---- Nearest ----

inline constexpr auto& rsz_nearest_u8c1_second = rsz_nearest_u8c1;
// Nothing is instantiated for nearest: the name without the suffix is bound again, so a change to
// that kernel shows through both names.
inline constexpr auto& rsz_nearest_u8c3_second = rsz_nearest_u8c3;
inline constexpr auto& rsz_nearest_u8c4_second = rsz_nearest_u8c4;
inline constexpr auto& rsz_nearest_u16c1_second = rsz_nearest_u16c1;
inline constexpr auto& rsz_nearest_u16c3_second = rsz_nearest_u16c3;
inline constexpr auto& rsz_nearest_u16c4_second = rsz_nearest_u16c4;
// The floating-point types have only c1 and c4 names, whereas u8 and u16 also have c3.
inline constexpr auto& rsz_nearest_f32c1_second = rsz_nearest_f32c1;
inline constexpr auto& rsz_nearest_f32c4_second = rsz_nearest_f32c4;
// Double samples turn up again in the five-type, four-weight and six-weight groups. The first
// bilinear group, cubic and Lanczos stop at f32.
inline constexpr auto& rsz_nearest_f64c1_second = rsz_nearest_f64c1;
inline constexpr auto& rsz_nearest_f64c4_second = rsz_nearest_f64c4;

// ---- Bilinear ----

inline constexpr auto& rsz_linear_u8cn_second = separable_cn<second::LinearPasses<uint8_t>>;
// The c1 walk is a different template over the same passes class. Family, sample type and layout
// in the name have to be kept in step with the right-hand side by hand: auto& deduces whatever
// type it is given, so a mismatched pair still compiles on this line.
inline constexpr auto& rsz_linear_u8c1_second = separable_c1<second::LinearPasses<uint8_t>>;
// Takes one member straight out of the class. Binding this name to something else would change
// what its users get, but not what the two walks above run, since they receive LinearPasses as a
// whole.
inline constexpr auto& rsz_linear_hpass_u8c1_second = second::LinearPasses<uint8_t>::hpass_c1;
// The c1, c3 and c4 passes are separate members, not one pass with a channel argument, so each
// needs a name of its own. No group has a c2 pass.
inline constexpr auto& rsz_linear_hpass_u8c3_second = second::LinearPasses<uint8_t>::hpass_c3;
inline constexpr auto& rsz_linear_hpass_u8c4_second = second::LinearPasses<uint8_t>::hpass_c4;
// The vertical pass carries no channel count in its name: there is one per sample type, plus the
// separate c3in4 member on the next line.
inline constexpr auto& rsz_linear_vpass_u8_second = second::LinearPasses<uint8_t>::vpass;
inline constexpr auto& rsz_linear_vpass_u8c3in4_second = second::LinearPasses<uint8_t>::vpass_c3in4;

// Moving from one sample type to the next changes only the template argument. The walk templates
// and the member names stay the same, so a group can be checked by reading it against the one
// above.
inline constexpr auto& rsz_linear_u16cn_second = separable_cn<second::LinearPasses<uint16_t>>;
inline constexpr auto& rsz_linear_u16c1_second = separable_c1<second::LinearPasses<uint16_t>>;
inline constexpr auto& rsz_linear_hpass_u16c1_second = second::LinearPasses<uint16_t>::hpass_c1;
inline constexpr auto& rsz_linear_hpass_u16c3_second = second::LinearPasses<uint16_t>::hpass_c3;
inline constexpr auto& rsz_linear_hpass_u16c4_second = second::LinearPasses<uint16_t>::hpass_c4;
inline constexpr auto& rsz_linear_vpass_u16_second = second::LinearPasses<uint16_t>::vpass;
inline constexpr auto& rsz_linear_vpass_u16c3in4_second = second::LinearPasses<uint16_t>::vpass_c3in4;

// Signedness matters although u16 and s16 have the same size. The bits 0xFFFF are 65535 to one and
// -1 to the other, so the midpoint with a sample of 1 is 32768 in the first case and 0 in the
// second. Binding an s16 name to the uint16_t passes would compile and give wrong pixels.
inline constexpr auto& rsz_linear_s16cn_second = separable_cn<second::LinearPasses<int16_t>>;
inline constexpr auto& rsz_linear_s16c1_second = separable_c1<second::LinearPasses<int16_t>>;
inline constexpr auto& rsz_linear_hpass_s16c1_second = second::LinearPasses<int16_t>::hpass_c1;
inline constexpr auto& rsz_linear_hpass_s16c3_second = second::LinearPasses<int16_t>::hpass_c3;
inline constexpr auto& rsz_linear_hpass_s16c4_second = second::LinearPasses<int16_t>::hpass_c4;
inline constexpr auto& rsz_linear_vpass_s16_second = second::LinearPasses<int16_t>::vpass;
inline constexpr auto& rsz_linear_vpass_s16c3in4_second = second::LinearPasses<int16_t>::vpass_c3in4;

inline constexpr auto& rsz_linear_f32cn_second = separable_cn<second::LinearPasses<float>>;
inline constexpr auto& rsz_linear_f32c1_second = separable_c1<second::LinearPasses<float>>;
// For f32 this family names the c1 and c4 horizontal passes but no c3. Code that builds names by
// pattern across the types has to allow for the gap.
inline constexpr auto& rsz_linear_hpass_f32c1_second = second::LinearPasses<float>::hpass_c1;
inline constexpr auto& rsz_linear_hpass_f32c4_second = second::LinearPasses<float>::hpass_c4;
// Both vertical passes are named for f32, so the gap concerns the horizontal direction alone.
inline constexpr auto& rsz_linear_vpass_f32_second = second::LinearPasses<float>::vpass;
inline constexpr auto& rsz_linear_vpass_f32c3in4_second = second::LinearPasses<float>::vpass_c3in4;

// ---- Bilinear, five types ----

inline constexpr auto& rsz_linear5t_u8cn_second = separable_cn<second::Linear5tPasses<uint8_t>>;
// Linear5tPasses is a class of its own, so this walk is a separate instantiation from
// rsz_linear_u8c1_second even though sample type and layout agree. Changing one family's passes
// class leaves the other's names bound as they were.
inline constexpr auto& rsz_linear5t_u8c1_second = separable_c1<second::Linear5tPasses<uint8_t>>;
// This is the only single pass named for u8 in this family. Neither a horizontal pass nor the
// c3in4 one has a name here.
inline constexpr auto& rsz_linear5t_vpass_u8_second = second::Linear5tPasses<uint8_t>::vpass;

inline constexpr auto& rsz_linear5t_u16cn_second = separable_cn<second::Linear5tPasses<uint16_t>>;
inline constexpr auto& rsz_linear5t_u16c1_second = separable_c1<second::Linear5tPasses<uint16_t>>;
// Unlike u8, u16 has the whole range: two walks, three horizontal passes and two vertical ones,
// seven names against three.
inline constexpr auto& rsz_linear5t_hpass_u16c1_second = second::Linear5tPasses<uint16_t>::hpass_c1;
inline constexpr auto& rsz_linear5t_hpass_u16c3_second = second::Linear5tPasses<uint16_t>::hpass_c3;
inline constexpr auto& rsz_linear5t_hpass_u16c4_second = second::Linear5tPasses<uint16_t>::hpass_c4;
inline constexpr auto& rsz_linear5t_vpass_u16_second = second::Linear5tPasses<uint16_t>::vpass;
inline constexpr auto& rsz_linear5t_vpass_u16c3in4_second = second::Linear5tPasses<uint16_t>::vpass_c3in4;

inline constexpr auto& rsz_linear5t_s16cn_second = separable_cn<second::Linear5tPasses<int16_t>>;
inline constexpr auto& rsz_linear5t_s16c1_second = separable_c1<second::Linear5tPasses<int16_t>>;
// The s16 group has the same seven names as u16, so the two can be compared line by line.
inline constexpr auto& rsz_linear5t_hpass_s16c1_second = second::Linear5tPasses<int16_t>::hpass_c1;
inline constexpr auto& rsz_linear5t_hpass_s16c3_second = second::Linear5tPasses<int16_t>::hpass_c3;
inline constexpr auto& rsz_linear5t_hpass_s16c4_second = second::Linear5tPasses<int16_t>::hpass_c4;
inline constexpr auto& rsz_linear5t_vpass_s16_second = second::Linear5tPasses<int16_t>::vpass;
inline constexpr auto& rsz_linear5t_vpass_s16c3in4_second = second::Linear5tPasses<int16_t>::vpass_c3in4;

inline constexpr auto& rsz_linear5t_f32cn_second = separable_cn<second::Linear5tPasses<float>>;
inline constexpr auto& rsz_linear5t_f32c1_second = separable_c1<second::Linear5tPasses<float>>;
// For f32 this family names only vertical passes, one more than for u8 and still no horizontal
// one. The walks above are bound in the same way as for the other types.
inline constexpr auto& rsz_linear5t_vpass_f32_second = second::Linear5tPasses<float>::vpass;
inline constexpr auto& rsz_linear5t_vpass_f32c3in4_second = second::Linear5tPasses<float>::vpass_c3in4;

// With double the family has all seven names again, so its gaps are confined to u8 and f32.
inline constexpr auto& rsz_linear5t_f64cn_second = separable_cn<second::Linear5tPasses<double>>;
inline constexpr auto& rsz_linear5t_f64c1_second = separable_c1<second::Linear5tPasses<double>>;
inline constexpr auto& rsz_linear5t_hpass_f64c1_second = second::Linear5tPasses<double>::hpass_c1;
inline constexpr auto& rsz_linear5t_hpass_f64c3_second = second::Linear5tPasses<double>::hpass_c3;
inline constexpr auto& rsz_linear5t_hpass_f64c4_second = second::Linear5tPasses<double>::hpass_c4;
inline constexpr auto& rsz_linear5t_vpass_f64_second = second::Linear5tPasses<double>::vpass;
inline constexpr auto& rsz_linear5t_vpass_f64c3in4_second = second::Linear5tPasses<double>::vpass_c3in4;

// ---- Cubic ----

inline constexpr auto& rsz_cubic_u8cn_second = separable_cn<second::CubicPasses<uint8_t>>;
// Cubic comes in u8, u16 and f32, the same three types that the levels' cubic kernels have. There
// is no s16 passes class to name here.
inline constexpr auto& rsz_cubic_u8c1_second = separable_c1<second::CubicPasses<uint8_t>>;
// From cubic through the six-weight group, every sample type has the same seven names: two walks,
// three horizontal passes and two vertical ones. A type added to one of these families should
// therefore bring seven lines with it.
inline constexpr auto& rsz_cubic_hpass_u8c1_second = second::CubicPasses<uint8_t>::hpass_c1;
inline constexpr auto& rsz_cubic_hpass_u8c3_second = second::CubicPasses<uint8_t>::hpass_c3;
inline constexpr auto& rsz_cubic_hpass_u8c4_second = second::CubicPasses<uint8_t>::hpass_c4;
inline constexpr auto& rsz_cubic_vpass_u8_second = second::CubicPasses<uint8_t>::vpass;
inline constexpr auto& rsz_cubic_vpass_u8c3in4_second = second::CubicPasses<uint8_t>::vpass_c3in4;

inline constexpr auto& rsz_cubic_u16cn_second = separable_cn<second::CubicPasses<uint16_t>>;
inline constexpr auto& rsz_cubic_u16c1_second = separable_c1<second::CubicPasses<uint16_t>>;
inline constexpr auto& rsz_cubic_hpass_u16c1_second = second::CubicPasses<uint16_t>::hpass_c1;
inline constexpr auto& rsz_cubic_hpass_u16c3_second = second::CubicPasses<uint16_t>::hpass_c3;
inline constexpr auto& rsz_cubic_hpass_u16c4_second = second::CubicPasses<uint16_t>::hpass_c4;
inline constexpr auto& rsz_cubic_vpass_u16_second = second::CubicPasses<uint16_t>::vpass;
inline constexpr auto& rsz_cubic_vpass_u16c3in4_second = second::CubicPasses<uint16_t>::vpass_c3in4;

inline constexpr auto& rsz_cubic_f32cn_second = separable_cn<second::CubicPasses<float>>;
inline constexpr auto& rsz_cubic_f32c1_second = separable_c1<second::CubicPasses<float>>;
inline constexpr auto& rsz_cubic_hpass_f32c1_second = second::CubicPasses<float>::hpass_c1;
// The c3 horizontal pass is named for cubic f32, although the bilinear f32 group has none.
inline constexpr auto& rsz_cubic_hpass_f32c3_second = second::CubicPasses<float>::hpass_c3;
inline constexpr auto& rsz_cubic_hpass_f32c4_second = second::CubicPasses<float>::hpass_c4;
inline constexpr auto& rsz_cubic_vpass_f32_second = second::CubicPasses<float>::vpass;
inline constexpr auto& rsz_cubic_vpass_f32c3in4_second = second::CubicPasses<float>::vpass_c3in4;

// ---- Four weights ----

inline constexpr auto& rsz_weighted4_u8cn_second = separable_cn<second::Weighted4Passes<uint8_t>>;
// The four-weight family covers all five sample types, which makes 35 names against cubic's 21.
// CubicPasses and Weighted4Passes are distinct classes, so neither family's names follow from the
// other's.
inline constexpr auto& rsz_weighted4_u8c1_second = separable_c1<second::Weighted4Passes<uint8_t>>;
inline constexpr auto& rsz_weighted4_hpass_u8c1_second = second::Weighted4Passes<uint8_t>::hpass_c1;
inline constexpr auto& rsz_weighted4_hpass_u8c3_second = second::Weighted4Passes<uint8_t>::hpass_c3;
inline constexpr auto& rsz_weighted4_hpass_u8c4_second = second::Weighted4Passes<uint8_t>::hpass_c4;
// As in the other families, the vertical pass is chosen by sample type alone, while the horizontal
// one is chosen by sample type and channel count.
inline constexpr auto& rsz_weighted4_vpass_u8_second = second::Weighted4Passes<uint8_t>::vpass;
inline constexpr auto& rsz_weighted4_vpass_u8c3in4_second = second::Weighted4Passes<uint8_t>::vpass_c3in4;

inline constexpr auto& rsz_weighted4_u16cn_second = separable_cn<second::Weighted4Passes<uint16_t>>;
inline constexpr auto& rsz_weighted4_u16c1_second = separable_c1<second::Weighted4Passes<uint16_t>>;
inline constexpr auto& rsz_weighted4_hpass_u16c1_second = second::Weighted4Passes<uint16_t>::hpass_c1;
inline constexpr auto& rsz_weighted4_hpass_u16c3_second = second::Weighted4Passes<uint16_t>::hpass_c3;
inline constexpr auto& rsz_weighted4_hpass_u16c4_second = second::Weighted4Passes<uint16_t>::hpass_c4;
inline constexpr auto& rsz_weighted4_vpass_u16_second = second::Weighted4Passes<uint16_t>::vpass;
inline constexpr auto& rsz_weighted4_vpass_u16c3in4_second = second::Weighted4Passes<uint16_t>::vpass_c3in4;

// Four weights are available for s16, where cubic is not, so s16 callers have to use this family's
// names or the six-weight ones if they need more than the bilinear groups.
inline constexpr auto& rsz_weighted4_s16cn_second = separable_cn<second::Weighted4Passes<int16_t>>;
inline constexpr auto& rsz_weighted4_s16c1_second = separable_c1<second::Weighted4Passes<int16_t>>;
inline constexpr auto& rsz_weighted4_hpass_s16c1_second = second::Weighted4Passes<int16_t>::hpass_c1;
inline constexpr auto& rsz_weighted4_hpass_s16c3_second = second::Weighted4Passes<int16_t>::hpass_c3;
inline constexpr auto& rsz_weighted4_hpass_s16c4_second = second::Weighted4Passes<int16_t>::hpass_c4;
inline constexpr auto& rsz_weighted4_vpass_s16_second = second::Weighted4Passes<int16_t>::vpass;
inline constexpr auto& rsz_weighted4_vpass_s16c3in4_second = second::Weighted4Passes<int16_t>::vpass_c3in4;

inline constexpr auto& rsz_weighted4_f32cn_second = separable_cn<second::Weighted4Passes<float>>;
inline constexpr auto& rsz_weighted4_f32c1_second = separable_c1<second::Weighted4Passes<float>>;
inline constexpr auto& rsz_weighted4_hpass_f32c1_second = second::Weighted4Passes<float>::hpass_c1;
inline constexpr auto& rsz_weighted4_hpass_f32c3_second = second::Weighted4Passes<float>::hpass_c3;
inline constexpr auto& rsz_weighted4_hpass_f32c4_second = second::Weighted4Passes<float>::hpass_c4;
inline constexpr auto& rsz_weighted4_vpass_f32_second = second::Weighted4Passes<float>::vpass;
inline constexpr auto& rsz_weighted4_vpass_f32c3in4_second = second::Weighted4Passes<float>::vpass_c3in4;

// Float and double need separate bindings because they hold different values: 16777217 is exact as
// a double but rounds to 16777216 as a float.
inline constexpr auto& rsz_weighted4_f64cn_second = separable_cn<second::Weighted4Passes<double>>;
inline constexpr auto& rsz_weighted4_f64c1_second = separable_c1<second::Weighted4Passes<double>>;
inline constexpr auto& rsz_weighted4_hpass_f64c1_second = second::Weighted4Passes<double>::hpass_c1;
inline constexpr auto& rsz_weighted4_hpass_f64c3_second = second::Weighted4Passes<double>::hpass_c3;
inline constexpr auto& rsz_weighted4_hpass_f64c4_second = second::Weighted4Passes<double>::hpass_c4;
inline constexpr auto& rsz_weighted4_vpass_f64_second = second::Weighted4Passes<double>::vpass;
inline constexpr auto& rsz_weighted4_vpass_f64c3in4_second = second::Weighted4Passes<double>::vpass_c3in4;

// ---- Six weights ----

inline constexpr auto& rsz_sixtap_u8cn_second = separable_cn<second::SixTapPasses<uint8_t>>;
// These are the plain walks over second::SixTapPasses. The Lanczos alias at the top wraps the same
// class, so an edit to it can reach the Lanczos names below as well as this group.
inline constexpr auto& rsz_sixtap_u8c1_second = separable_c1<second::SixTapPasses<uint8_t>>;
inline constexpr auto& rsz_sixtap_hpass_u8c1_second = second::SixTapPasses<uint8_t>::hpass_c1;
inline constexpr auto& rsz_sixtap_hpass_u8c3_second = second::SixTapPasses<uint8_t>::hpass_c3;
inline constexpr auto& rsz_sixtap_hpass_u8c4_second = second::SixTapPasses<uint8_t>::hpass_c4;
// The Lanczos group names no vertical pass, so the vertical names in this group are the only ones
// for passes of the six-weight class.
inline constexpr auto& rsz_sixtap_vpass_u8_second = second::SixTapPasses<uint8_t>::vpass;
inline constexpr auto& rsz_sixtap_vpass_u8c3in4_second = second::SixTapPasses<uint8_t>::vpass_c3in4;

inline constexpr auto& rsz_sixtap_u16cn_second = separable_cn<second::SixTapPasses<uint16_t>>;
inline constexpr auto& rsz_sixtap_u16c1_second = separable_c1<second::SixTapPasses<uint16_t>>;
inline constexpr auto& rsz_sixtap_hpass_u16c1_second = second::SixTapPasses<uint16_t>::hpass_c1;
inline constexpr auto& rsz_sixtap_hpass_u16c3_second = second::SixTapPasses<uint16_t>::hpass_c3;
inline constexpr auto& rsz_sixtap_hpass_u16c4_second = second::SixTapPasses<uint16_t>::hpass_c4;
inline constexpr auto& rsz_sixtap_vpass_u16_second = second::SixTapPasses<uint16_t>::vpass;
inline constexpr auto& rsz_sixtap_vpass_u16c3in4_second = second::SixTapPasses<uint16_t>::vpass_c3in4;

// No Lanczos names correspond to this group or to f64 below: Lanczos is bound for u8, u16 and f32
// only.
inline constexpr auto& rsz_sixtap_s16cn_second = separable_cn<second::SixTapPasses<int16_t>>;
inline constexpr auto& rsz_sixtap_s16c1_second = separable_c1<second::SixTapPasses<int16_t>>;
inline constexpr auto& rsz_sixtap_hpass_s16c1_second = second::SixTapPasses<int16_t>::hpass_c1;
inline constexpr auto& rsz_sixtap_hpass_s16c3_second = second::SixTapPasses<int16_t>::hpass_c3;
inline constexpr auto& rsz_sixtap_hpass_s16c4_second = second::SixTapPasses<int16_t>::hpass_c4;
inline constexpr auto& rsz_sixtap_vpass_s16_second = second::SixTapPasses<int16_t>::vpass;
inline constexpr auto& rsz_sixtap_vpass_s16c3in4_second = second::SixTapPasses<int16_t>::vpass_c3in4;

inline constexpr auto& rsz_sixtap_f32cn_second = separable_cn<second::SixTapPasses<float>>;
inline constexpr auto& rsz_sixtap_f32c1_second = separable_c1<second::SixTapPasses<float>>;
inline constexpr auto& rsz_sixtap_hpass_f32c1_second = second::SixTapPasses<float>::hpass_c1;
inline constexpr auto& rsz_sixtap_hpass_f32c3_second = second::SixTapPasses<float>::hpass_c3;
inline constexpr auto& rsz_sixtap_hpass_f32c4_second = second::SixTapPasses<float>::hpass_c4;
inline constexpr auto& rsz_sixtap_vpass_f32_second = second::SixTapPasses<float>::vpass;
inline constexpr auto& rsz_sixtap_vpass_f32c3in4_second = second::SixTapPasses<float>::vpass_c3in4;

// The last of the five types. Adding a sixth would mean a new group here and in each other family
// meant to support it, since no list of types generates these names.
inline constexpr auto& rsz_sixtap_f64cn_second = separable_cn<second::SixTapPasses<double>>;
inline constexpr auto& rsz_sixtap_f64c1_second = separable_c1<second::SixTapPasses<double>>;
inline constexpr auto& rsz_sixtap_hpass_f64c1_second = second::SixTapPasses<double>::hpass_c1;
inline constexpr auto& rsz_sixtap_hpass_f64c3_second = second::SixTapPasses<double>::hpass_c3;
inline constexpr auto& rsz_sixtap_hpass_f64c4_second = second::SixTapPasses<double>::hpass_c4;
inline constexpr auto& rsz_sixtap_vpass_f64_second = second::SixTapPasses<double>::vpass;
inline constexpr auto& rsz_sixtap_vpass_f64c3in4_second = second::SixTapPasses<double>::vpass_c3in4;

// ---- Lanczos-3 ----

inline constexpr auto& rsz_lanczos_u8cn_second =
    lanczos_kernel<second::LanczosPasses<uint8_t>, KernelLayout::cn>;
// One template serves both layouts, with KernelLayout as its second argument. The enumerator has
// to agree with the cn or c1 in the name, because either value gives a valid binding.
inline constexpr auto& rsz_lanczos_u8c1_second =
    lanczos_kernel<second::LanczosPasses<uint8_t>, KernelLayout::c1>;
// Comes from the LanczosPasses adapter, not from the six-weight class it is built over, so this
// name and the kernels above refer to the same passes class.
inline constexpr auto& rsz_lanczos_hpass_u8c1_second = second::LanczosPasses<uint8_t>::hpass_c1;
inline constexpr auto& rsz_lanczos_hpass_u8c3_second = second::LanczosPasses<uint8_t>::hpass_c3;
inline constexpr auto& rsz_lanczos_hpass_u8c4_second = second::LanczosPasses<uint8_t>::hpass_c4;

inline constexpr auto& rsz_lanczos_u16cn_second =
    lanczos_kernel<second::LanczosPasses<uint16_t>, KernelLayout::cn>;
// The u16 group repeats the u8 pattern of two kernels and three horizontal passes, five names
// instead of seven.
inline constexpr auto& rsz_lanczos_u16c1_second =
    lanczos_kernel<second::LanczosPasses<uint16_t>, KernelLayout::c1>;
inline constexpr auto& rsz_lanczos_hpass_u16c1_second = second::LanczosPasses<uint16_t>::hpass_c1;
inline constexpr auto& rsz_lanczos_hpass_u16c3_second = second::LanczosPasses<uint16_t>::hpass_c3;
inline constexpr auto& rsz_lanczos_hpass_u16c4_second = second::LanczosPasses<uint16_t>::hpass_c4;

inline constexpr auto& rsz_lanczos_f32cn_second =
    lanczos_kernel<second::LanczosPasses<float>, KernelLayout::cn>;
inline constexpr auto& rsz_lanczos_f32c1_second =
    lanczos_kernel<second::LanczosPasses<float>, KernelLayout::c1>;
// Unlike bilinear f32, Lanczos f32 has all three horizontal passes named.
inline constexpr auto& rsz_lanczos_hpass_f32c1_second = second::LanczosPasses<float>::hpass_c1;
inline constexpr auto& rsz_lanczos_hpass_f32c3_second = second::LanczosPasses<float>::hpass_c3;
inline constexpr auto& rsz_lanczos_hpass_f32c4_second = second::LanczosPasses<float>::hpass_c4;

}  // namespace px

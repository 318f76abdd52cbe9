// Which kernel stands in which slot.
#include "resize/tables/kernel_tables.h"

#include <string_view>

#include "resize/passes/nearest.h"
#include "resize/tables/kernels.h"
#include "resize/tables/second_set.h"

namespace px {

// ---- The levels ----

// Inside a level's namespace, a name without a suffix is that level's own kernel.
// clang-format off
PX_EACH_LEVEL(constexpr RszKernelTables kOwnKernels{
  .nearest{
    .c3 = {rsz_nearest_u8c3, rsz_nearest_u16c3, rsz_nearest_f32c3, rsz_nearest_u16c3},
    .c1 = {rsz_nearest_u8c1, rsz_nearest_u16c1, rsz_nearest_f32c1, rsz_nearest_u16c1},
    .c4 = {rsz_nearest_u8c4, rsz_nearest_u16c4, rsz_nearest_f32c4, rsz_nearest_u16c4},
    .f64c1 = rsz_nearest_f64c1,
    .f64c3 = rsz_nearest_f64c3,
    .f64c4 = rsz_nearest_f64c4},
  .linear{
    .four_type{
      .cn = {rsz_linear_u8cn, rsz_linear_u16cn, rsz_linear_f32cn, rsz_linear_s16cn},
      .c1 = {rsz_linear_u8c1, rsz_linear_u16c1, rsz_linear_f32c1, rsz_linear_s16c1}},
    .five_type{
      .cn = {rsz_linear5t_u8cn, rsz_linear5t_u16cn, rsz_linear5t_f32cn, rsz_linear5t_s16cn},
      .c1 = {rsz_linear5t_u8c1, rsz_linear5t_u16c1, rsz_linear5t_f32c1, rsz_linear5t_s16c1},
      .f64c1 = rsz_linear5t_f64c1,
      .f64cn = rsz_linear5t_f64cn}},
  .weighted4{
    .weighted{
      .cn = {rsz_weighted4_u8cn, rsz_weighted4_u16cn, rsz_weighted4_f32cn, rsz_weighted4_s16cn},
      .c1 = {rsz_weighted4_u8c1, rsz_weighted4_u16c1, rsz_weighted4_f32c1, rsz_weighted4_s16c1},
      .f64c1 = rsz_weighted4_f64c1,
      .f64cn = rsz_weighted4_f64cn}},
  .sixtap{
    .weighted{
      .cn = {rsz_sixtap_u8cn, rsz_sixtap_u16cn, rsz_sixtap_f32cn, rsz_sixtap_s16cn},
      .c1 = {rsz_sixtap_u8c1, rsz_sixtap_u16c1, rsz_sixtap_f32c1, rsz_sixtap_s16c1},
      .f64c1 = rsz_sixtap_f64c1,
      .f64cn = rsz_sixtap_f64cn},
    .cubic{
      .cn = {rsz_cubic_u8cn, rsz_cubic_u16cn, rsz_cubic_f32cn},
      .c1 = {rsz_cubic_u8c1, rsz_cubic_u16c1, rsz_cubic_f32c1}},
    .lanczos{
      .cn = {rsz_lanczos_u8cn, rsz_lanczos_u16cn, rsz_lanczos_f32cn},
      .c1 = {rsz_lanczos_u8c1, rsz_lanczos_u16c1, rsz_lanczos_f32c1}}},
});
// clang-format on

namespace {

// A kernel that several groups share, and the suffix of its name, which lists them: lv234 is lv23 and lv4.
template <class Kernel>
struct Shared {
  // Bound to a function, so it is never null; `with_shared_kernels` takes its address when it
  // fills a slot.
  Kernel& kernel;
  // A view of the literal that RSZ_SHARED makes from its argument, so the characters outlive every
  // use of it.
  std::string_view suffix;  // Such as "lv01234".

  // The group's value is the index into `kDigits`, so the strings must stay in the order of the
  // LevelGroup enumerators. A value past the last string would stop the tables from compiling,
  // since they are built in constant evaluation.
  constexpr bool serves(LevelGroup group) const {
    constexpr std::string_view kDigits[] = {"01", "23", "4", "5"};
    // The search starts after the "lv" and wants a group's digits side by side: in "lv234", "23"
    // is found at 2 and "4" at 4, while "01" and "5" are not found. A suffix with only one level
    // of a pair, such as "lv0", would serve no group.
    return suffix.find(kDigits[static_cast<int>(group)], 2) != std::string_view::npos;
  }
};

// Deduces the function type from the kernel's name, so a kernel whose signature differs from its
// slot's fails to compile at the assignment.
template <class Kernel>
constexpr Shared<Kernel> shared(Kernel& kernel, std::string_view suffix) {
  // Filled by position, so this depends on the order of the members of Shared.
  return {kernel, suffix};
}

// Names `name_suffix`, and gives it the groups of its suffix, so that the two cannot disagree.
#define RSZ_SHARED(name, suffix) shared(name##_##suffix, #suffix)

// In these slots several groups have one kernel: that of the lowest, which all of them can run.
constexpr RszKernelTables with_shared_kernels(LevelGroup group, RszKernelTables block) {
  // `slot` is a reference to a pointer inside `block`, which is this function's own copy, so the
  // level's `kOwnKernels` stays as it was.
  const auto share = [group](auto*& slot, auto sharing) {
    // A group that the suffix leaves out keeps the kernel that its level put in the slot.
    if (sharing.serves(group)) slot = &sharing.kernel;
  };
  // Passes `rsz_linear5t_f32cn_lv01234` with "lv01234": lv01, lv23 and lv4 take it, and lv5 keeps
  // its own. The integer slots of this family are not shared.
  share(block.linear.five_type.cn.f32, RSZ_SHARED(rsz_linear5t_f32cn, lv01234));
  share(block.linear.five_type.c1.f32, RSZ_SHARED(rsz_linear5t_f32c1, lv01234));
  share(block.linear.five_type.f64c1, RSZ_SHARED(rsz_linear5t_f64c1, lv01234));
  share(block.linear.five_type.f64cn, RSZ_SHARED(rsz_linear5t_f64cn, lv01234));
  // Here lv01 keeps its own kernels as well as lv5, because "01" does not occur in "lv234".
  share(block.weighted4.weighted.cn.f32, RSZ_SHARED(rsz_weighted4_f32cn, lv234));
  share(block.weighted4.weighted.c1.f32, RSZ_SHARED(rsz_weighted4_f32c1, lv234));
  share(block.weighted4.weighted.f64c1, RSZ_SHARED(rsz_weighted4_f64c1, lv234));
  share(block.weighted4.weighted.f64cn, RSZ_SHARED(rsz_weighted4_f64cn, lv234));
  // The two double slots of this family differ: lv4 keeps its own kernel for one channel, but
  // shares the one for interleaved pixels.
  share(block.sixtap.weighted.f64c1, RSZ_SHARED(rsz_sixtap_f64c1, lv0123));
  share(block.sixtap.weighted.f64cn, RSZ_SHARED(rsz_sixtap_f64cn, lv01234));
  return block;
}

}  // namespace

// The one argument serves as the suffix of the table's name, as the LevelGroup enumerator and as
// the level's namespace, so all three must be spelled alike. With `constinit` the sharing has to
// be worked out at compile time, so a table can be read even during the start-up of other static
// objects.
#define RSZ_LEVEL_BLOCK(level)                          \
  constinit const RszKernelTables rsz_kernels_##level = \
      with_shared_kernels(LevelGroup::level, level::kOwnKernels)

// Six slots change: the four of linear `five_type` and the two of `sixtap`.
RSZ_LEVEL_BLOCK(lv01);
// Every suffix above contains "23", so this block takes all ten shared kernels.
RSZ_LEVEL_BLOCK(lv23);
// Takes all of them but `rsz_sixtap_f64c1_lv0123`.
RSZ_LEVEL_BLOCK(lv4);
// No suffix contains a 5, so this block equals the level's `kOwnKernels`.
RSZ_LEVEL_BLOCK(lv5);

// ---- The second set ----

// clang-format off
constinit const RszKernelTables rsz_kernels_second{
  .nearest{
    .c3 = {rsz_nearest_u8c3_second, rsz_nearest_u16c3_second,
           rsz_nearest_f32c3, rsz_nearest_u16c3_second},
    .c1 = {rsz_nearest_u8c1_second, rsz_nearest_u16c1_second,
           rsz_nearest_f32c1_second, rsz_nearest_u16c1_second},
    .c4 = {rsz_nearest_u8c4_second, rsz_nearest_u16c4_second,
           rsz_nearest_f32c4_second, rsz_nearest_u16c4_second},
    .f64c1 = rsz_nearest_f64c1_second,
    .f64c3 = rsz_nearest_f64c3,
    .f64c4 = rsz_nearest_f64c4_second},
  .linear{
    .four_type{
      .cn = {rsz_linear_u8cn_second, rsz_linear_u16cn_second,
             rsz_linear_f32cn_second, rsz_linear_s16cn_second},
      .c1 = {rsz_linear_u8c1_second, rsz_linear_u16c1_second,
             rsz_linear_f32c1_second, rsz_linear_s16c1_second}},
    .five_type{
      .cn = {rsz_linear5t_u8cn_second, rsz_linear5t_u16cn_second,
             rsz_linear5t_f32cn_second, rsz_linear5t_s16cn_second},
      .c1 = {rsz_linear5t_u8c1_second, rsz_linear5t_u16c1_second,
             rsz_linear5t_f32c1_second, rsz_linear5t_s16c1_second},
      .f64c1 = rsz_linear5t_f64c1_second,
      .f64cn = rsz_linear5t_f64cn_second}},
  .weighted4{
    .weighted{
      .cn = {rsz_weighted4_u8cn_second, rsz_weighted4_u16cn_second,
             rsz_weighted4_f32cn_second, rsz_weighted4_s16cn_second},
      .c1 = {rsz_weighted4_u8c1_second, rsz_weighted4_u16c1_second,
             rsz_weighted4_f32c1_second, rsz_weighted4_s16c1_second},
      .f64c1 = rsz_weighted4_f64c1_second,
      .f64cn = rsz_weighted4_f64cn_second}},
  .sixtap{
    .weighted{
      .cn = {rsz_sixtap_u8cn_second, rsz_sixtap_u16cn_second,
             rsz_sixtap_f32cn_second, rsz_sixtap_s16cn_second},
      .c1 = {rsz_sixtap_u8c1_second, rsz_sixtap_u16c1_second,
             rsz_sixtap_f32c1_second, rsz_sixtap_s16c1_second},
      .f64c1 = rsz_sixtap_f64c1_second,
      .f64cn = rsz_sixtap_f64cn_second},
    .cubic{
      .cn = {rsz_cubic_u8cn_second, rsz_cubic_u16cn_second, rsz_cubic_f32cn_second},
      .c1 = {rsz_cubic_u8c1_second, rsz_cubic_u16c1_second, rsz_cubic_f32c1_second}},
    .lanczos{
      .cn = {rsz_lanczos_u8cn_second, rsz_lanczos_u16cn_second, rsz_lanczos_f32cn_second},
      .c1 = {rsz_lanczos_u8c1_second, rsz_lanczos_u16c1_second, rsz_lanczos_f32c1_second}}},
};
// clang-format on

}  // namespace px

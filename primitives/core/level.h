// The level mechanism: one source, compiled once for each group of processor levels.
//
// A *.lv.cpp source puts everything it defines into `namespace px::PX_LEVEL`, which the build makes lv01
// (SSE2), lv23 (SSSE3), lv4 (SSE4.1) and lv5 (AVX) in turn. There an unqualified call reaches the function of
// the same level. Other code picks a member by its suffixed name, `name_lv01` to `name_lv5`.
//
// A level's object must define no shared function outside its namespace, or the linker may hand its AVX copy
// to every caller. Helpers that all levels share are therefore PX_INLINE or defined in a plain source. The
// `level_symbols` tests check this.
#pragma once

#include <array>
#include <atomic>
#include <type_traits>

#include "px.h"

#define PX_INLINE [[gnu::always_inline]] inline

// Repeats a declaration in each level's namespace.
#define PX_EACH_LEVEL(...) \
  namespace lv01 {         \
  __VA_ARGS__;             \
  }                        \
  namespace lv23 {         \
  __VA_ARGS__;             \
  }                        \
  namespace lv4 {          \
  __VA_ARGS__;             \
  }                        \
  namespace lv5 {          \
  __VA_ARGS__;             \
  }                        \
  static_assert(true)

// Gives each level's `member` the name `name_<level>`.
#define PX_LEVEL_SUFFIXES(name, member)              \
  inline constexpr auto& name##_lv01 = lv01::member; \
  inline constexpr auto& name##_lv23 = lv23::member; \
  inline constexpr auto& name##_lv4 = lv4::member;   \
  inline constexpr auto& name##_lv5 = lv5::member

// Declares a function of type `Signature` that a level source defines.
#define PX_LEVEL_FAMILY(Signature, name) \
  PX_EACH_LEVEL(Signature name);         \
  PX_LEVEL_SUFFIXES(name, name)

// The same, where the member for levels 0 and 1 also goes by the bare name.
#define PX_LEVEL_FAMILY_AND_BARE_NAME(Signature, name) \
  PX_LEVEL_FAMILY(Signature, name);                    \
  inline constexpr auto& name = lv01::name

// For what computes no pixel: one function, under the names of two implementations.
#define PX_TWO_LEVEL_NAMES(name, function)         \
  inline constexpr auto& name##_lv0145 = function; \
  inline constexpr auto& name##_lv23 = function

// Makes `name` a family by binding it to what each level already declares: another family, or an instance
// of a template declared with PX_EACH_LEVEL, which a level source then emits with PX_INSTANTIATE.
#define PX_LEVEL_ALIAS(name, ...)                           \
  PX_EACH_LEVEL(inline constexpr auto& name = __VA_ARGS__); \
  PX_LEVEL_SUFFIXES(name, name)

#define PX_INSTANTIATE(...) template decltype(__VA_ARGS__) __VA_ARGS__

// Declares the implementations of the public entry `px_<name>`. Inside a level they go without the prefix,
// since argument-dependent lookup would find the entry as well.
#define PX_LEVEL_ENTRY(name)               \
  PX_EACH_LEVEL(decltype(px_##name) name); \
  PX_LEVEL_SUFFIXES(px_##name, name)

// A family's members for levels 0 to 5.
#define PX_LEVEL_SLOTS(name) name##_lv01, name##_lv01, name##_lv23, name##_lv23, name##_lv4, name##_lv5

namespace px {

inline constexpr int kLevelCount = PX_LEVEL_AVX + 1;

// `kGroup` is the group being compiled, for results that differ by level.
enum class LevelGroup { lv01, lv23, lv4, lv5 };
#ifdef PX_LEVEL
namespace PX_LEVEL {
inline constexpr LevelGroup kGroup = LevelGroup::PX_LEVEL;
}
#endif

template <class Function>
using PxDispatchTable = std::array<Function*, kLevelCount>;

PX_INLINE PxDispatchLevel current_level() {
  return std::atomic_ref(px_dispatch_level).load(std::memory_order_relaxed);
}

// The body of a public entry: one load and one jump through a constant table.
template <auto& Generic, auto&... Higher, class... Args>
PX_INLINE auto dispatch(Args... args) {
  static_assert(1 + sizeof...(Higher) == kLevelCount);
  static constexpr PxDispatchTable<std::remove_reference_t<decltype(Generic)>> kTable{Generic, Higher...};
  return kTable[current_level()](args...);
}

// For an operation whose implementations are `lv0145` and `lv23`.
template <auto& Lv0145, auto& Lv23, class... Args>
PX_INLINE auto dispatch_of_two(Args... args) {
  return dispatch<Lv0145, Lv0145, Lv23, Lv23, Lv0145, Lv0145>(args...);
}

}  // namespace px

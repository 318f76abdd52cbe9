// Sets or copies those elements of a run whose mask byte is not 0. The number in a name is the element's
// size.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

PX_EACH_LEVEL(template <int ElementBytes>
              void masked_set(const uint8_t* value, uint8_t* dst, uint32_t count, const uint8_t* mask));
PX_EACH_LEVEL(template <int ElementBytes>
              void masked_copy(const uint8_t* src, uint8_t* dst, uint32_t count, const uint8_t* mask));

PX_LEVEL_ALIAS(mov_masked_set_e1, masked_set<1>);
PX_LEVEL_ALIAS(mov_masked_set_e3, masked_set<3>);
PX_LEVEL_ALIAS(mov_masked_copy_e1, masked_copy<1>);
PX_LEVEL_ALIAS(mov_masked_copy_e3, masked_copy<3>);
inline constexpr auto& mov_masked_set_e1_lv23b = mov_masked_set_e1_lv23;
inline constexpr auto& mov_masked_set_e3_lv23b = mov_masked_set_e3_lv23;
inline constexpr auto& mov_masked_copy_e1_lv23b = mov_masked_copy_e1_lv23;
inline constexpr auto& mov_masked_copy_e3_lv23b = mov_masked_copy_e3_lv23;

inline constexpr auto& mov_masked_set_e2_lv01 = lv01::masked_set<2>;
inline constexpr auto& mov_masked_set_e4_lv01 = lv01::masked_set<4>;
inline constexpr auto& mov_masked_set_e6_lv01 = lv01::masked_set<6>;
inline constexpr auto& mov_masked_set_e12_lv01 = lv01::masked_set<12>;
inline constexpr auto& mov_masked_copy_e2_lv01 = lv01::masked_copy<2>;
inline constexpr auto& mov_masked_copy_e4_lv01 = lv01::masked_copy<4>;
inline constexpr auto& mov_masked_copy_e6_lv01 = lv01::masked_copy<6>;
inline constexpr auto& mov_masked_copy_e12_lv01 = lv01::masked_copy<12>;

}  // namespace px

// The motion-block denoiser.
#pragma once

#include "core/level.h"

namespace px {

PX_LEVEL_ENTRY(denoise_motion_blocks_u8);
PX_LEVEL_ENTRY(denoise_motion_blocks_defaults_u8);
// Gives the lv01 variant the name by which the public entry's two-way dispatch asks for it.
inline constexpr auto& px_denoise_motion_blocks_defaults_u8_lv0145 =
    px_denoise_motion_blocks_defaults_u8_lv01;

}  // namespace px

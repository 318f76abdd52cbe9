// How the video filters name their implementations.
#pragma once

#include "core/level.h"

// A kernel family whose member for levels 0 and 1 also goes by the bare name.
#define PX_VIDEO_KERNEL(Signature, name) \
  PX_LEVEL_FAMILY(Signature, name);      \
  inline constexpr auto& name = lv01::name

// An entry that computes no pixel has one implementation, under the names of two.
#define PX_TWO_LEVEL_NAMES(name, function)         \
  inline constexpr auto& name##_lv0145 = function; \
  inline constexpr auto& name##_lv23 = function

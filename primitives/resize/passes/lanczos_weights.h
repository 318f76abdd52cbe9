// The weights of Lanczos-3 interpolation.
#pragma once

#include <array>
#include <cstdint>

namespace px {

// The weights of the six samples from two before a position's base to three after it.
using RszSixTapWeights = std::array<float, 6>;

// sinc(x) sinc(x / 3) at x = 0, 0.01, ... 3, and then zeros.
inline constexpr int kLanczosTableSize = 304;
extern const float (&rsz_lanczos3_table)[kLanczosTableSize];

// Writes RszSixTapWeights that sum to 1 for each of `count` fractions in [0, 1), interpolating in `table`.
void rsz_lanczos_coef(const float* fractions, uint32_t count, float* weights, const float* table);

// It runs once for each axis of a resize, which is too little work for a build per level.
inline constexpr auto& rsz_lanczos_coef_lv01 = rsz_lanczos_coef;
inline constexpr auto& rsz_lanczos_coef_lv23 = rsz_lanczos_coef;
inline constexpr auto& rsz_lanczos_coef_lv4 = rsz_lanczos_coef;
inline constexpr auto& rsz_lanczos_coef_lv5 = rsz_lanczos_coef;

}  // namespace px

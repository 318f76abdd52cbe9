// Turns two motion thresholds and two weights into the motion-adaptive deinterlacer's table.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/memory.h"
#include "video/deinterlace.h"

namespace px {
namespace {

constexpr int64_t kFullWeight = 256;
constexpr int64_t kLargestMotion = DiMotionState::kMotionValues - 1;
constexpr double kLowestWeight = INT16_MIN, kHighestWeight = INT16_MAX;

// The state's fields, wide enough for any thresholds and weights.
struct Ramp {
  int64_t slope;
  int64_t intercept;
  int64_t upper_limit;
  int64_t lower_limit;

  int64_t weight(int64_t motion) const {
    if (motion > upper_limit) return kFullWeight;
    return motion < lower_limit ? 0 : intercept + slope * motion;
  }
};

constexpr Ramp kNeverSpatial{0, 0, kLargestMotion, kLargestMotion + 1};

Ramp constant_ramp(int64_t weight) { return {0, weight, kLargestMotion, 0}; }

Ramp step_at(int64_t threshold) { return {0, 0, threshold - 1, threshold}; }

// Half away from zero.
int64_t to_fixed_point(double weight) {
  return static_cast<int64_t>(weight * kFullWeight + (weight > 0 ? 0.5 : -0.5));
}

// The line through both points, continued until it meets 0 and the full weight.
Ramp ramp_through(const int32_t thresholds[2], const double weights[2]) {
  const double gradient = (weights[1] - weights[0]) / (static_cast<double>(thresholds[1]) - thresholds[0]);
  int64_t slope = to_fixed_point(gradient);
  int64_t intercept = to_fixed_point(weights[1] - gradient * thresholds[1]);
  const int64_t highest = std::min(intercept + kLargestMotion * slope, kFullWeight);
  if (intercept > kFullWeight) return constant_ramp(kFullWeight);
  if (highest < 0) return kNeverSpatial;
  if (slope == 0) return constant_ramp(intercept);

  // A line whose rise exceeds 16 bits is turned about the second point until it fits, if it can be.
  if (highest - intercept > INT16_MAX && thresholds[1] != 0) {
    const int64_t anchor = highest - INT16_MAX;
    const double flatter = (kFullWeight * weights[1] - static_cast<double>(anchor)) / thresholds[1];
    if (flatter >= 1) {
      slope = static_cast<int64_t>(flatter);
      intercept = anchor;
    }
  }
  return {slope, intercept, std::min((kFullWeight - intercept) / slope, kLargestMotion),
          intercept < 0 ? -intercept / slope + 1 : 0};
}

int32_t saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

PxStatus create_motion_state(PxSize size, int32_t thresholds[2], double weights[2],
                             DiMotionState** state_out) {
  if (!state_out || !thresholds || !weights) return PX_ERR_NULL_PTR;
  if (std::min(size.width, size.height) < kSmallestDeinterlacedSide) return PX_ERR_SIZE;
  if (std::isnan(weights[0]) || std::isnan(weights[1])) return PX_ERR_SIZE;

  *state_out = nullptr;
  AlignedBlock<DiMotionState> state(1);
  if (!state) return PX_ERR_NO_MEMORY;
  AlignedBlock<uint16_t> table(2 * DiMotionState::kMotionValues);
  if (!table) return PX_ERR_NO_MEMORY;

  // Sorted apart from each other, so that the weight never falls as motion rises.
  if (thresholds[0] > thresholds[1]) std::swap(thresholds[0], thresholds[1]);
  if (weights[0] > weights[1]) std::swap(weights[0], weights[1]);
  for (int i = 0; i < 2; ++i) weights[i] = std::clamp(weights[i], kLowestWeight, kHighestWeight);

  const Ramp ramp =
      thresholds[0] == thresholds[1] ? step_at(thresholds[0]) : ramp_through(thresholds, weights);
  for (int motion = 0; motion <= kLargestMotion; ++motion) {
    table[motion] = static_cast<uint16_t>(ramp.weight(motion));
    table[DiMotionState::kMotionValues + motion] = static_cast<uint16_t>(kFullWeight - table[motion]);
  }
  state[0] = {table.release(),
              saturate(ramp.slope),
              saturate(ramp.intercept),
              saturate(ramp.upper_limit),
              saturate(ramp.lower_limit),
              DiMotionState::kTag};
  *state_out = state.release();
  return PX_OK;
}

PxStatus release_motion_state(DiMotionState* state) {
  if (!state) return PX_ERR_NULL_PTR;
  if (state->tag != DiMotionState::kTag) return PX_ERR_BAD_STATE;
  mem_free_aligned(state->table);
  mem_free_aligned(state);
  return PX_OK;
}

}  // namespace px

#include "resize/axis_map.h"

#include <algorithm>
#include <cmath>

#include "core/region.h"
#include "resize/request.h"

namespace px {
namespace {

// How many positions the region holds when they are `factor` apart; at least one.
int32_t count_of_steps(const AxisRequest& request, bool nearest) {
  const double steps = (request.roi_extent - (nearest ? 0 : 1)) / request.factor + kRszEpsilon;
  const double positions = std::trunc(steps) + (nearest ? 0 : 1);
  return static_cast<int32_t>(std::clamp<double>(positions, 1, request.dst_extent));
}

// Maps the region's first and last pixel onto those of the whole scaled region.
double corner_aligned_step(const AxisRequest& request) {
  const double scaled = request.roi_extent * request.factor;
  return scaled > 1 ? (request.roi_extent - 1) / (scaled - 1) : 0;
}

}  // namespace

SourceAxis::SourceAxis(const AxisRequest& request, PxInterpolation kind, RszMapConvention convention)
    : kind_(kind),
      count_(request.dst_extent),
      first_(-request.roi_origin),
      last_(request.image_extent - request.roi_origin - 1),
      pitch_(request.pitch) {
  const bool nearest = kind == PX_INTERP_NEAREST;
  if (convention == PX_RSZ_MAP_STEP) {
    count_ = count_of_steps(request, nearest);
    step_ = request.factor;
    if (nearest) start_ = 0.5 * request.factor;
  } else if (nearest) {
    step_ = 1 / request.factor;
    start_ = 0.5 / request.factor;
  } else {
    step_ = corner_aligned_step(request);
  }

  // The centre of a lone destination pixel that is larger than the region can lie past it.
  if (start_ + kRszEpsilon >= request.roi_extent) start_ = request.roi_extent - 0.5;
  if (count_ == 1) step_ = 0;  // It may be infinite.
  start_ += request.shift;
}

SourceAxis::Placement SourceAxis::place(int32_t i) const {
  double position = start_ + i * step_;
  if (!(position + kRszEpsilon >= first_)) position = first_;
  if (position + kRszEpsilon >= last_ + 1.0) position = last_;
  const auto below = static_cast<int32_t>(std::floor(position + kRszEpsilon));

  // Linear and cubic taps are moved inward at the image's edges; the fraction then leaves [0, 1).
  int32_t base = below;
  if (kind_ == PX_INTERP_LINEAR || kind_ == PX_INTERP_CUBIC) {
    if (below == last_) position = last_;
    base = kind_ == PX_INTERP_LINEAR ? std::min(below, last_ - 1) : std::clamp(below, first_ + 1, last_ - 2);
  }
  return {base * pitch_, position - base};
}

bool SourceAxis::offsets_fit() const {
  return fits_int32(place(0).offset) && fits_int32(place(count_ - 1).offset);
}

}  // namespace px

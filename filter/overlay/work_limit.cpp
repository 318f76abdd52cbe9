#include "overlay/work_limit.h"

#include <algorithm>
#include <cmath>

namespace lumaveil {
namespace {

constexpr double kLeastLimit = 1 << 25;

double Area(double width, double height) {
  return std::max(std::abs(width), 1.0) * std::max(std::abs(height), 1.0);
}

}  // namespace

WorkLimit::WorkLimit(PxSize frameSize)
    : pixels(std::max(kLeastLimit, Area(frameSize.width, frameSize.height))) {}

bool WorkLimit::AllowsArea(double width, double height) const { return Area(width, height) <= pixels; }

}  // namespace lumaveil

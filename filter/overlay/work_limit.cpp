#include "overlay/work_limit.h"

#include <algorithm>
#include <cmath>

namespace lumaveil {
namespace {

constexpr double kLeastLimit = 1 << 25;

// What a character costs however little room it takes in its line, as a combining mark does. Its outline can
// have a thousand points, all kept at once.
constexpr double kCharacterWork = 128;
constexpr double kOutlinedCharacterWork = 2048;
constexpr double kLeastShareOfEmSquare = 1.0 / 64;

double Area(double width, double height) {
  return std::max(std::abs(width), 1.0) * std::max(std::abs(height), 1.0);
}

}  // namespace

WorkLimit::WorkLimit(PxSize frameSize)
    : pixels(std::max(kLeastLimit, Area(frameSize.width, frameSize.height))) {}

bool WorkLimit::AllowsArea(double width, double height) const { return Area(width, height) <= pixels; }

bool WorkLimit::AllowsString(double characters, double lines, double fontSize, bool asOutline) const {
  const double drawing = std::max(asOutline ? kOutlinedCharacterWork : kCharacterWork,
                                  Area(fontSize, fontSize) * kLeastShareOfEmSquare);
  const double layout = lines / 2;  // To find where a line ends, Wine measures all that follows it.
  return characters * std::max(drawing, layout) <= pixels;
}

}  // namespace lumaveil

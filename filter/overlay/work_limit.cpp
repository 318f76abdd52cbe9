#include "overlay/work_limit.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lumaveil {
namespace {

constexpr double kLeastLimit = 1 << 25;

// What a character costs however little room it takes in its line, as a combining mark does. Its outline can
// have hundreds of points, all kept at once.
constexpr double kCharacterWork = 256;
constexpr double kOutlinedCharacterWork = 2048;
constexpr double kLeastShareOfEmSquare = 1.0 / 64;

// Wine sorts the edges that meet a row against each other, and the wider the pen, the more of them cross. As
// measured there, this is what a pair of points on one line of text costs.
constexpr double kPairWork = 1.0 / 32;
constexpr double kPairWorkPerPenWidth = 1.0 / 256;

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

bool WorkLimit::AllowsOutline(std::span<const gdip::PointF> points, double fontSize, double penWidth) const {
  std::map<double, double> pointsByLine;
  for (const gdip::PointF& point : points) ++pointsByLine[std::floor(point.Y / (fontSize + penWidth))];
  double pairs = 0;
  for (const auto& [line, count] : pointsByLine) pairs += count * count;
  return AllowsArea(penWidth, penWidth) && pairs * (kPairWork + kPairWorkPerPenWidth * penWidth) <= pixels;
}

}  // namespace lumaveil

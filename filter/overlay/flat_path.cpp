#include "overlay/flat_path.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace lumaveil {

using namespace gdip;

namespace {

constexpr double kTolerance = 0.05;
constexpr double kMaxLinesPerCurve = 256;  // Enough for the tolerance on an ellipse far larger than a frame.

using Curve = std::span<const PointF, 4>;  // A cubic Bezier curve's control points.

// n equal steps stray from the curve by at most 3/4 of its sharpest bend over n squared.
int LineCount(Curve curve) {
  const auto bend = [&](int i) {
    const PointF difference = (curve[i + 1] - curve[i]) - (curve[i] - curve[i - 1]);
    return std::hypot(difference.X, difference.Y);
  };
  const double count = std::ceil(std::sqrt(0.75 * std::max(bend(1), bend(2)) / kTolerance));
  return static_cast<int>(count < kMaxLinesPerCurve ? std::max(count, 1.0) : kMaxLinesPerCurve);
}

PointF PointAt(Curve curve, double t) {
  const double s = 1 - t;
  const auto along = [&](REAL PointF::*axis) {
    return static_cast<REAL>(s * s * (s * curve[0].*axis + 3 * t * curve[1].*axis) +
                             t * t * (t * curve[3].*axis + 3 * s * curve[2].*axis));
  };
  return {along(&PointF::X), along(&PointF::Y)};
}

bool MayTouch(std::span<const PointF> figure, RectF area) {
  const auto [left, right] = std::ranges::minmax(figure, {}, &PointF::X);
  const auto [top, bottom] = std::ranges::minmax(figure, {}, &PointF::Y);
  return left.X <= area.GetRight() && right.X >= area.X && top.Y <= area.GetBottom() && bottom.Y >= area.Y;
}

}  // namespace

FlatPath FlatPath::FiguresIn(RectF area) const {
  FlatPath kept;
  for (size_t start = 0, end = 1; end <= points.size(); ++end) {
    if (end < points.size() && types[end] != PathPointTypeStart) continue;
    if (MayTouch({&points[start], end - start}, area)) {
      kept.points.insert(kept.points.end(), points.begin() + start, points.begin() + end);
      kept.types.insert(kept.types.end(), types.begin() + start, types.begin() + end);
    }
    start = end;
  }
  return kept;
}

Owned<GpPath> FlatPath::ToPath() const {
  if (points.empty()) return nullptr;
  return Make<GpPath>(GdipCreatePath2, points.data(), types.data(), static_cast<INT>(types.size()),
                      FillModeAlternate);
}

FlatPath Flatten(GpPath* path) {
  INT count = 0;
  GdipGetPointCount(path, &count);
  std::vector<PointF> points(count);
  std::vector<BYTE> types(count);
  if (count == 0 || GdipGetPathPoints(path, points.data(), count) != Ok ||
      GdipGetPathTypes(path, types.data(), count) != Ok) {
    return {};
  }

  FlatPath flat;
  for (INT i = 0; i < count; ++i) {
    BYTE type = types[i];
    // Some glyphs have a figure of one point. Wine fills nothing after it, and refuses a path that it ends.
    if (type == (PathPointTypeStart | PathPointTypeCloseSubpath)) continue;
    if ((type & PathPointTypePathTypeMask) == PathPointTypeBezier && i > 0 && i + 2 < count) {
      const Curve curve(&points[i - 1], Curve::extent);
      for (int lines = LineCount(curve), line = 1; line < lines; ++line) {
        flat.points.push_back(PointAt(curve, static_cast<double>(line) / lines));
        flat.types.push_back(PathPointTypeLine);
      }
      i += 2;  // On to the curve's end, which may also close the figure.
      type = PathPointTypeLine | (types[i] & PathPointTypeCloseSubpath);
    }
    flat.points.push_back(points[i]);
    flat.types.push_back(type);
  }
  return flat;
}

}  // namespace lumaveil

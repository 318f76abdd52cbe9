// How much a text record may ask of GDI+. A canvas, lettering, outline or shape that needs more is left out.
//
// GDI+ takes on any size. Wine's then holds the stream for minutes, takes gigabytes, or overflows a buffer.
#pragma once

#include <span>

#include "overlay/gdiplus_objects.h"

namespace lumaveil {

// Work is counted in pixels. Each part may take 2^25, which an 8K frame fits, or else what the frame has.
class WorkLimit {
 public:
  explicit WorkLimit(PxSize frameSize);

  // The signs do not count, and no side counts as less than 1.
  bool AllowsArea(double width, double height) const;

  // For a string of at most this many lines. Ask before measuring it, which is part of the work.
  bool AllowsString(double characters, double lines, double fontSize, bool asOutline) const;

  // For the points of a flat outline. The pen's width is 0 for filling it.
  bool AllowsOutline(std::span<const gdip::PointF> points, double fontSize, double penWidth) const;

 private:
  double pixels;
};

}  // namespace lumaveil

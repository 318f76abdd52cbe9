// Turns a path's curves into lines before GDI+ draws it.
//
// GDI+ would do that itself, but Wine's halves each curve until a single-precision test passes, and a small
// curve a thousand pixels from the origin may never pass: the stack overflows and takes the host with it.
#pragma once

#include <vector>

#include "overlay/gdiplus_objects.h"

namespace lumaveil {

struct FlatPath {
  // Without the figures that lie wholly outside the area.
  FlatPath FiguresIn(gdip::RectF area) const;

  // Null when there are no points.
  Owned<gdip::GpPath> ToPath() const;

  std::vector<gdip::PointF> points;
  std::vector<BYTE> types;
};

// The same figures, to within a twentieth of a pixel. The path may be null.
FlatPath Flatten(gdip::GpPath* path);

}  // namespace lumaveil

// Turns a path's curves into lines before GDI+ draws it.
//
// GDI+ would do that itself, but Wine's halves each curve until a single-precision test passes, and a small
// curve a thousand pixels from the origin may never pass: the stack overflows and takes the host with it.
#pragma once

#include "overlay/gdiplus_objects.h"

namespace lumaveil {

// The same figures, to within a twentieth of a pixel. Null for an empty or null path.
Owned<gdip::GpPath> Flatten(gdip::GpPath* path);

}  // namespace lumaveil

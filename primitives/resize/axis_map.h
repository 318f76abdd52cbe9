// Where along one axis of the source each destination row or column takes its samples.
#pragma once

#include <cstdint>

#include "core/memory.h"
#include "px.h"

namespace px {

enum RszMapConvention : int32_t {
  PX_RSZ_MAP_STEP = 0,  // A factor is source pixels for each destination pixel.
  PX_RSZ_MAP_SCALE = 1  // A factor is destination pixels for each source pixel.
};

// A request, seen along one axis.
struct AxisRequest {
  int32_t image_extent;
  int32_t roi_origin;
  int32_t roi_extent;  // After the clip.
  int32_t dst_extent;
  double factor;
  double shift;
  int32_t pitch;  // Samples from one source row or pixel to the next.
};

// Source positions count from the region's origin, and are held inside the image whatever the shift.
class SourceAxis {
 public:
  struct Placement {
    int64_t offset;   // Of the base row or pixel.
    double fraction;  // The position minus the base.
  };

  SourceAxis(const AxisRequest& request, PxInterpolation kind, RszMapConvention convention);

  int32_t count() const { return count_; }
  Placement place(int32_t i) const;

  // Whether every offset fits the tables' 32 bits.
  bool offsets_fit() const;

 private:
  PxInterpolation kind_;
  int32_t count_;
  int32_t first_;  // The image's first and last row or pixel.
  int32_t last_;
  int64_t pitch_;
  double start_ = 0;
  double step_ = 0;
};

// The tables of one axis: an offset for each position, and what the interpolation needs beside it.
template <class Weight>
struct RszAxisMap {
  AlignedBlock<int32_t> offsets;
  AlignedBlock<Weight> weights;
};

}  // namespace px

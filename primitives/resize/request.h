// A resize request, and the geometry that the interpolating driver and the area driver share: the argument
// checks, the clip and the size of the destination.
#pragma once

#include <cstdint>

#include "px.h"

namespace px {

enum RszSampleType : int32_t { PX_RSZ_U8 = 0, PX_RSZ_U16 = 1, PX_RSZ_F32 = 2 };

// Added before a position or an extent is cut to a whole number, so that one which rounding left just below
// a whole number still reaches it.
inline constexpr double kRszEpsilon = 1e-7;

struct RszRequest {
  const void* src;  // The image's first pixel or, when planar, an array of plane pointers. So is `dst`.
  PxSize src_size;
  int32_t src_step;  // Steps are in bytes, and whole samples: the kernels take them in samples, rounded down.
  PxRect* roi;
  void* dst;
  int32_t dst_step;
  PxSize dst_size;
  double x_factor;
  double y_factor;
  int32_t pixel_stride;  // Samples from one interleaved pixel to the next.
  int32_t channels;
  RszSampleType sample_type;
  bool planar;

  // PX_ERR_NULL_PTR (an image or a plane), PX_ERR_SIZE (source, region), PX_WARN_ROI_OUTSIDE, PX_ERR_SIZE
  // (destination), PX_ERR_RESIZE_FACTOR (not above 0) or PX_OK. The other members need a request that passed.
  PxStatus check() const;

  // Cuts the caller's region down to what lies inside the image.
  void clip_roi() const;

  // Lowers `dst_size` to the clipped region times the factors. PX_ERR_RESIZE_EMPTY if that is less than half
  // a pixel wide or high.
  PxStatus fit_dst_to_scaled_roi();

  int sample_bytes() const;

  // An interleaved image counts as one plane. A planar one has three, or four with four channels.
  int plane_count() const;
  const void* roi_origin(int plane) const;
  void* dst_origin(int plane) const;
};

}  // namespace px

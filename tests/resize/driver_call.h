// The driver's many arguments under their names, with the usual values as defaults.
#pragma once

#include "resize/driver.h"
#include "resize/pixel_formats.h"

namespace px::test {

// Turns one resize case into a call of the current level's rsz_driver. run() hands over the
// images' own samples, while run_on() lets a test pass other pointers, such as arrays of planes.
// The driver gets the address of roi and may clip it in place, so a second run starts from the
// clipped region.
struct DriverCall {
  PxInterpolation kind;
  PxRect roi;
  double x_factor;
  double y_factor;
  double x_shift = 0;
  double y_shift = 0;
  RszMapConvention convention = PX_RSZ_MAP_SCALE;
  PixelFormat format{1, 1};

  template <class T>
  PxStatus run(const Image<T>& src, const Image<T>& dst) {
    return run_on(src, dst, src.data(), dst.data(), false);
  }

  // The images give the sizes and steps.
  template <class T>
  PxStatus run_on(const Image<T>& src, const Image<T>& dst, const void* from, void* to, bool planar) {
    // Only the sample's size decides, so T has to be uint8_t, uint16_t or float.
    constexpr auto kType = sizeof(T) == 1 ? PX_RSZ_U8 : sizeof(T) == 2 ? PX_RSZ_U16 : PX_RSZ_F32;
    return PX_AT_LEVEL(rsz_driver)(from, src.size().width, src.size().height, src.step(), &roi, to,
                                   dst.step(), dst.size(), x_factor, y_factor, x_shift, y_shift,
                                   format.stride, format.channels, kType, planar, kind, convention);
  }
};

inline constexpr PxInterpolation kDriverKinds[] = {PX_INTERP_NEAREST, PX_INTERP_LINEAR, PX_INTERP_CUBIC,
                                                   PX_INTERP_LANCZOS};

}  // namespace px::test

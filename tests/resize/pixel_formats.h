// The pixel layouts and kernel blocks that the resize tests go through.
#pragma once

#include <ostream>

#include "resize/tables/kernel_tables.h"
#include "support/image.h"
#include "support/levels.h"

namespace px::test {

struct PixelFormat {
  int stride;
  int channels;
};
inline constexpr PixelFormat kPixelFormats[] = {{1, 1}, {3, 3}, {4, 3}, {4, 4}};

inline std::ostream& operator<<(std::ostream& out, PixelFormat format) {
  return out << format.channels << " channels in " << format.stride;
}

inline const RszKernelTables& level_kernels() { return PX_AT_LEVEL(&rsz_kernels); }

// What a sample of type T should hold for `value`, before rounding.
template <class T>
double limited(double value) {
  return std::clamp<double>(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
}

}  // namespace px::test

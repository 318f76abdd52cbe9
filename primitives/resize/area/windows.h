// Which source lines (rows or columns) each destination line covers, and with what weights.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

// A part of a line that is no larger than this is a rounding error of the ratio, not coverage.
inline constexpr double kAreaTolerance = 1e-7;

// A run of whole lines between two lines that are covered in part. A weight of 0 means that its line is not
// to be read.
struct AreaWindow {
  double weight_before;  // Of line `first - 1`.
  double weight_after;   // Of line `first + count`.
  int32_t first;
  int32_t count;
  int32_t unclipped_count;  // With the lines past the region, which count as 0 in the order of additions.
};

// Yields the windows of one axis in order, clipped to its `lines`. Each weight comes from the one before, so
// its last bits depend on the whole walk.
class AreaWalk {
 public:
  // The fraction of a ratio that counts as whole is ignored.
  PX_INLINE AreaWalk(double ratio, bool fractional, int32_t lines)
      : ratio_(ratio), fractional_(fractional), lines_(lines) {}

  PX_INLINE AreaWindow next() {
    const bool shares_line = fractional_ && first_ > 0;
    const double before = shares_line ? 1 - after_ : 0;
    const double rest = ratio_ - before;
    const auto count = static_cast<int64_t>(shares_line ? rest + kAreaTolerance : rest);
    after_ = fractional_ ? rest - static_cast<double>(count) : 0;

    const int64_t end = first_ + count;
    const bool takes_before = before > kAreaTolerance && first_ <= lines_;
    const bool takes_after = (after_ > kAreaTolerance || !shares_line) && end < lines_;
    const AreaWindow window{.weight_before = takes_before ? before : 0,
                            .weight_after = takes_after ? after_ : 0,
                            .first = at_most(first_, lines_),
                            .count = at_most(end, lines_) - at_most(first_, lines_),
                            .unclipped_count = at_most(count, INT32_MAX)};
    first_ = end + fractional_;
    return window;
  }

 private:
  PX_INLINE static int32_t at_most(int64_t value, int32_t limit) {
    return value < limit ? static_cast<int32_t>(value) : limit;
  }

  double ratio_;
  bool fractional_;
  int32_t lines_;
  int64_t first_ = 0;  // The next window's first whole line.
  double after_ = 0;   // What the last window took of the line before that; it can be just below 0.
};

}  // namespace px

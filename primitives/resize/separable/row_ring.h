// The window of horizontally filtered source rows from which a separable kernel makes a destination row.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace px {

// Of a filter's taps, those that lie before the base row or pixel.
constexpr int taps_before_base(int taps) { return taps / 2 - 1; }

// Rows are known by their offsets in the source. Those are only ever compared, so any step will do, even 0.
template <class Value, int Taps>
class RszRowRing {
 public:
  RszRowRing(const std::array<Value*, Taps>& buffers, int64_t step) : rows_(buffers), step_(step) {}

  // In the order of the source rows.
  const std::array<Value*, Taps>& rows() const { return rows_; }

  // Puts the window around the row at offset `base`, calling `fill(tap, offset)` for each row that enters,
  // from the top down. The others keep their buffers. A base that moves back leaves the window where it is.
  template <class Fill>
  void move_to(int64_t base, Fill fill) {
    const int entering = filled_ ? rows_entering(base) : Taps;
    if (entering == 0) return;
    std::rotate(rows_.begin(), rows_.begin() + entering, rows_.end());
    for (int tap = Taps - entering; tap < Taps; ++tap)
      fill(tap, base + (tap - taps_before_base(Taps)) * step_);
    base_ = base;
    filled_ = true;
  }

 private:
  int rows_entering(int64_t base) const {
    const int64_t advance = step_ > 0 ? base - base_ : base_ - base;
    int rows = 0;
    while (rows < Taps && advance > rows * std::abs(step_)) ++rows;
    return rows;
  }

  std::array<Value*, Taps> rows_;
  int64_t step_;
  int64_t base_ = 0;
  bool filled_ = false;
};

}  // namespace px

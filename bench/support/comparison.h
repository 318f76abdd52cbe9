// A benchmark here is a comparison: our time over a peer's, both measured in the same run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/memory.h"
#include "px.h"

namespace px::bench {

using Work = std::function<void()>;

struct Contender {
  std::string name;
  Work work;
};

struct Comparison {
  Contender ours;
  Contender peer;
  std::optional<double> target = std::nullopt;  // The ratio to stay at or below.
};

// Defined at namespace scope, it adds rows to the table.
struct Comparisons {
  Comparisons(std::initializer_list<Comparison> rows);
};

const std::vector<Comparison>& all_comparisons();

void print_table_header();
void print_table_row(const Comparison& comparison, double our_seconds, double peer_seconds);

inline constexpr PxSize kFullHd{1920, 1080};

// An image of random bytes whose rows have no gaps.
class Picture {
 public:
  Picture(PxSize size, int pixel_bytes);

  uint8_t* data() const { return bytes_.get(); }
  PxSize size() const { return size_; }
  int32_t step() const { return step_; }
  size_t bytes() const { return size_t{1} * step_ * size_.height; }

 private:
  PxSize size_;
  int32_t step_;
  AlignedBlock<uint8_t> bytes_;
};

// The time that one call of `work` takes, where a benchmark does its own timing.
double seconds_taken(const Work& work);

// The yardstick where there is no peer: one `memcpy` of a 1920 x 1080 image.
Contender frame_memcpy(int pixel_bytes = 3);

}  // namespace px::bench

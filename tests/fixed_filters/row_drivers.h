// Drivers that run the row kernels over a region, as a caller would, with buffers no longer than they must
// be.
#pragma once

#include <deque>
#include <functional>

#include "fixed_filters/kinds.h"
#include "support/image.h"
#include "support/levels.h"

// A family's members for levels 0 to 5.
#define MEMBERS(name)                                                   \
  ::px::test::Members<std::remove_reference_t<decltype(name##_lv01)>> { \
#name, { PX_LEVEL_SLOTS(name) }                                     \
  }

namespace px::test {

template <class Kind>
struct Members {
  const char* name;
  PxDispatchTable<Kind> levels;

  // Calls the member for the level in force.
  template <class... Args>
  auto operator()(Args... args) const {
    return levels[px_dispatch_level](args...);
  }
};

struct Region {
  Rows<const uint8_t> src;  // From the region's first pixel.
  Rows<uint8_t> dst;
  PxSize size;
  int pixel_elements, src_element_bytes;

  int32_t count(int margin = 0) const { return pixel_elements * (size.width + 2 * margin); }
  const uint8_t* left_of_row(int y, int margin) const {
    return src[y] - margin * pixel_elements * src_element_bytes;
  }
  int32_t src_step() const { return static_cast<int32_t>(src.step); }
};

struct Driver {
  const char* name;
  std::function<void(const Region&)> run;
};

class RowBuffer : public Image<uint8_t> {
 public:
  RowBuffer(const Region& region, int margin)
      : Image({static_cast<int32_t>(
                   round_up(region.count(margin) * (region.src_element_bytes == 1 ? 2 : 4), 16)),
               1}) {}
};

// Column sums afresh for each row, or, given `update`, running ones.
template <class Output>
Driver by_columns(int radius, Members<FixColumnPass> pass, Members<Output> output,
                  std::optional<Members<FixColumnPass>> update = std::nullopt) {
  return {output.name, [=](const Region& r) {
            const RowBuffer buffer(r, radius);
            for (int y = 0; y < r.size.height; ++y) {
              const bool running = update && y > 0;
              (running ? *update : pass)(r.left_of_row(y - radius - running, radius), buffer.data(),
                                         r.count(radius), r.src_step());
              if constexpr (std::is_same_v<Output, FixCentreRowOutput>) {
                output(r.src[y], buffer.data(), r.dst[y], r.count());
              } else {
                output(buffer.data(), r.dst[y], r.count());
              }
            }
          }};
}

// Five row passes, or profile passes, and then a combine for each row.
template <class Pass>
Driver by_rows(Members<Pass> pass, Members<FixRowCombine> combine) {
  return {pass.name, [=](const Region& r) {
            constexpr int kProfiles = std::is_same_v<Pass, FixProfilePass> ? 3 : 1;
            std::deque<RowBuffer> buffers;
            for (int i = 0; i < 5 * kProfiles; ++i) buffers.emplace_back(r, 0);
            const auto buffer = [&](int row, int profile) {
              return buffers[row * kProfiles + profile % kProfiles].data();
            };

            for (int y = 0; y < r.size.height; ++y) {
              for (int row = 0; row < 5; ++row) {
                const uint8_t* const src = r.left_of_row(y + row - 2, 2);
                if constexpr (kProfiles == 3) {
                  pass(src, buffer(row, 0), buffer(row, 1), buffer(row, 2), r.count());
                } else {
                  pass(src, buffer(row, 0), r.count());
                }
              }
              combine(buffer(0, 0), buffer(1, 1), buffer(2, 2), buffer(3, 1), buffer(4, 0), r.dst[y],
                      r.count());
            }
          }};
}

}  // namespace px::test

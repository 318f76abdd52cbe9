// Three frames in guarded memory, and what the video filters' plain references share.
#pragma once

#include <algorithm>
#include <iterator>

#include "support/image.h"
#include "support/levels.h"

namespace px::test {

using Plane = Image<uint8_t>;

// The samples in a row of a 1080p frame: several strips or stretches, for any filter that works in them.
inline constexpr int32_t kFrameRow = 3 * 1920;

inline const Layout& any_layout(Random& random) {
  return kLayouts[random.between(0, static_cast<int32_t>(std::size(kLayouts)) - 1)];
}

inline int rounded_mean(int a, int b) { return (a + b + 1) / 2; }

inline int median_of(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline bool contains(PxRect rect, int x, int y) {
  return x >= rect.x && x - rect.x < rect.width && y >= rect.y && y - rect.y < rect.height;
}

struct Clip {
  // Patches of one brightness, black and white among them, under noise that differs from frame to frame.
  Clip(PxSize size, Random& random, int noise) : Clip(size, any_layout(random)) {
    const int side = random.between(5, 24), seed = random.between(0, 255);
    for (Plane* frame : {&previous, &current, &next}) {
      const int shift = random.one_of({0, 0, 1});
      frame->fill([&](int x, int y) {
        const int patch = (seed + (x + shift) / side * 83 + y / side * 131) % 300 - 22;
        return std::clamp(patch + random.between(-noise, noise), 0, 255);
      });
    }
  }

  Clip(PxSize size, const Layout& layout)
      : previous(size, 1, layout), current(size, 1, layout), next(size, 1, layout) {}

  Plane previous, current, next;
  const DnFramePlanes planes{previous.data(), current.data(), next.data()};
  const int32_t step = current.step();
};

// Expects `filter(dst)` to succeed at every level and to leave `expected(x, y)` in a fresh destination.
template <class Expected, class Filter>
void expect_at_each_level(PxSize size, Random& random, Expected expected, Filter filter) {
  Plane wanted(size);
  wanted.fill(expected);
  const Layout& layout = any_layout(random);
  for_each_level([&] {
    Plane dst(size, 1, layout);
    EXPECT_EQ(filter(dst), PX_OK);
    EXPECT_TRUE(dst.equals(wanted));
  });
}

inline constexpr int kUntouched = GuardedMemory::kUnwritten;

}  // namespace px::test

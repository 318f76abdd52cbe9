// The sweep of region sizes and layouts that the foundation's tests share.
#pragma once

#include "support/image.h"
#include "support/levels.h"

namespace px::test {

// Calls `body(size, layout)` at every level, with widths on both sides of every block length.
template <class Body>
void for_each_shape(Body body) {
  for_each_level([&] {
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(layout);
      for (int32_t width = 1; width <= 150; width += width < 72 ? 1 : 13) {
        body(PxSize{width, 2 + width % 3}, layout);
        if (testing::Test::HasFailure()) return;
      }
    }
  });
}

}  // namespace px::test

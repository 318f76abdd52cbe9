/*
 * Steps the global `px_dispatch_level` up to the level that cpu_choose_dispatch_level() leaves in
 * it, runs the body at each step and puts the highest back.
 */
#include "support/levels.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace px::test {

std::optional<PxDispatchLevel> emulated_level() {
  const char* const level = std::getenv("PX_EMULATED_LEVEL");
  return level ? std::optional(std::atoi(level)) : std::nullopt;
}

void for_each_level(const std::function<void()>& body) {
  cpu_choose_dispatch_level();
  const PxDispatchLevel highest = px_dispatch_level;
  for (PxDispatchLevel level = emulated_level() ? highest : 0; level <= highest; ++level) {
    SCOPED_TRACE(testing::Message() << "at level " << level);
    px_dispatch_level = level;
    body();
    // A failure from before the loop counts too.
    if (testing::Test::HasFailure()) break;
  }
  px_dispatch_level = highest;
}

}  // namespace px::test

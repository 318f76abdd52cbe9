// Runs a test at every level that the processor has.
#pragma once

#include <functional>
#include <optional>

#include "core/level.h"

// The member of a family for the level in force.
#define PX_AT_LEVEL(name) (*std::array{PX_LEVEL_SLOTS(name)}[px_dispatch_level])

namespace px::test {

// Calls `body` with `px_dispatch_level` set to each level in turn, and stops at the first that fails.
// An emulated processor is slow and is there to prove one level, so it runs only that.
void for_each_level(const std::function<void()>& body);

// The level that the emulated processor should have; nothing on a real one.
std::optional<PxDispatchLevel> emulated_level();

}  // namespace px::test

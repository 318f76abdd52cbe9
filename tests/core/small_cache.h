// Lets a test reach the copies and fills that stream, whoever made the processor.
#pragma once

#include "core/cpu.h"

namespace px::test {

// With three channels, large enough for every rule in core/streaming.h, given the caches below.
inline constexpr PxSize kStreamedSize{1280, 720};

// While one lives, `cpu_get_cache_size` reports 1 MiB. The rules that ask the processor afresh are not
// deceived: they stream on the emulated processors, which report 2 MiB.
class SmallCache {
 public:
  SmallCache() : state_(px_cache_state.exchange(PX_OK)), size_(px_cache_size.exchange(1 << 20)) {}
  SmallCache(const SmallCache&) = delete;
  SmallCache& operator=(const SmallCache&) = delete;
  ~SmallCache() {
    px_cache_state = state_;
    px_cache_size = size_;
  }

 private:
  int32_t state_;
  int32_t size_;
};

}  // namespace px::test

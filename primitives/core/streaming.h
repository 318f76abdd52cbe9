// When copies and fills write past the cache: once a block is so large that it would only evict other data.
#pragma once

#include <cstdint>

#include "core/cpu.h"
#include "core/level.h"

namespace px {

struct StreamingRule {
  enum Cache { kQueried, kProbed, kProbedPerCore };
  enum Share { kAll, kHalf };
  enum Comparison { kReaches, kExceeds };

  int64_t min_bytes;  // For a smaller block the processor is not even asked.
  Comparison comparison;
  Share share;
  Cache cache;

  // The decision itself. An unknown cache has size 0.
  PX_INLINE constexpr bool streams(int64_t bytes, int32_t cache_bytes) const {
    if (bytes < min_bytes || cache_bytes <= 0) return false;
    const int64_t limit = share == kHalf ? cache_bytes / 2 : cache_bytes;
    return comparison == kExceeds ? bytes > limit : bytes >= limit;
  }

  // The decision on this processor.
  PX_INLINE bool streams(int64_t bytes) const { return bytes >= min_bytes && streams(bytes, cache_size()); }

  PX_INLINE int32_t cache_size() const {
    if (cache == kProbed) return cpu_probe_cache_codes();
    if (cache == kProbedPerCore) return cpu_probe_cache_codes() / cpu_cores_per_package();
    int32_t bytes = 0;
    cpu_get_cache_size(&bytes);
    return bytes;
  }
};

namespace streaming {

using Rule = StreamingRule;

inline constexpr Rule kVectorCopyLv01{0x80000, Rule::kReaches, Rule::kHalf, Rule::kProbedPerCore};
inline constexpr Rule kCopyLv23{0x20000 + 1, Rule::kExceeds, Rule::kHalf, Rule::kProbed};
inline constexpr Rule kCopyLv4{0x100000, Rule::kReaches, Rule::kHalf, Rule::kProbed};
inline constexpr Rule kRegionCopyLv5{0x200000 + 1, Rule::kExceeds, Rule::kHalf, Rule::kQueried};

inline constexpr Rule kVectorFill{0x80000 + 1, Rule::kReaches, Rule::kAll, Rule::kProbed};
inline constexpr Rule kVectorFillLv5{0x200000 + 1, Rule::kExceeds, Rule::kAll, Rule::kQueried};
inline constexpr Rule kRegionFill{0x80000 + 1, Rule::kReaches, Rule::kAll, Rule::kQueried};

// Levels 0 and 1 stream the copy of any larger region, whatever the cache.
inline constexpr int64_t kLargestCachedRegionLv01 = 0x100000;

}  // namespace streaming
}  // namespace px

// Walks rows in blocks of whole vectors, so that one formula serves a row's body and its end. Level sources
// only.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/simd.h"

namespace px::PX_LEVEL {

// A row that a walk reads (const) or also writes, with `UnitBytes` for each of the walk's units.
template <int UnitBytes, class Byte>
struct Track {
  Byte* first;
};

template <int UnitBytes, class Byte>
PX_INLINE Track<UnitBytes, Byte> track(Byte* first) {
  return {first};
}

// Stands in for the end of a row that is too short for a block; written back when it goes.
template <int BlockBytes, class Byte>
class StagedBlock {
 public:
  PX_INLINE StagedBlock(Byte* rest, size_t bytes) : rest_(rest), bytes_(bytes) {
    std::memcpy(block_, rest, bytes);
  }
  StagedBlock(const StagedBlock&) = delete;
  PX_INLINE ~StagedBlock() {
    if constexpr (!std::is_const_v<Byte>) std::memcpy(rest_, block_, bytes_);
  }

  PX_INLINE Byte* data() { return block_; }

 private:
  Byte* rest_;
  size_t bytes_;
  uint8_t block_[BlockBytes] = {};
};

// Calls `block` with a pointer into each track for every `BlockUnits` of `units`. Nothing past them is
// touched.
template <int BlockUnits, class Block, int... UnitBytes, class... Byte>
PX_INLINE void for_each_block(int64_t units, Block block, Track<UnitBytes, Byte>... tracks) {
  int64_t at = 0;
  const auto run = [&](Byte * ... blocks) __attribute__((always_inline, flatten)) { block(blocks...); };
  for (; at + BlockUnits <= units; at += BlockUnits) run(tracks.first + at * UnitBytes...);
  if (at >= units) return;
  run(StagedBlock<BlockUnits * UnitBytes, Byte>(tracks.first + at * UnitBytes, (units - at) * UnitBytes)
          .data()...);
}

}  // namespace px::PX_LEVEL

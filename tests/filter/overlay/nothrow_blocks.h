// The blocks that the filter's code asks of `new (std::nothrow)`, as a system short of memory for a moment
// answers them, or as a decoder that hands over memory that may not be written would.
#pragma once

#include <cstddef>

namespace lumaveil::test {

// While one lives, each request of exactly `size` bytes is answered as `answer` says. For one thread, and one
// at a time.
class NothrowBlocks {
 public:
  // Refused, or given as memory whose first page may be written, and the rest only read.
  enum Answer { kRefused, kReadOnlyAfterItsFirstPage };

  NothrowBlocks(size_t size, Answer answer);
  NothrowBlocks(const NothrowBlocks&) = delete;
  NothrowBlocks& operator=(const NothrowBlocks&) = delete;
  ~NothrowBlocks();

  // The requests answered so.
  int Answered() const;
};

}  // namespace lumaveil::test

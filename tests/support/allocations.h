// Watches the library's allocator, and makes it fail.
#pragma once

#include <functional>
#include <vector>

#include "core/memory.h"

namespace px::test {

// While one lives, allocations are counted and the one numbered `failing` (from 0) is refused. A block that
// is still allocated at its end fails the running test. For one thread, and one at a time.
class AllocationWatch {
 public:
  explicit AllocationWatch(int failing = -1);
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  ~AllocationWatch();

  // Requests so far, a refused one included.
  int requests() const { return requests_; }
  // Those of at least this many bytes.
  int requests_of_at_least(size_t bytes) const;

 private:
  const PxAllocFuncs watched_ = px_alloc_funcs;
  int failing_;
  int requests_ = 0;
  std::vector<size_t> sizes_;
  int live_blocks_ = 0;
};

// Runs `operation` with each of its allocations refused in turn, expecting PX_ERR_NO_MEMORY, and then with
// none refused, expecting PX_OK; nothing may leak. Returns how many allocations it makes.
int fail_each_allocation(const std::function<PxStatus()>& operation);

}  // namespace px::test

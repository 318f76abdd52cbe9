#include "support/allocations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace px::test {
namespace {

AllocationWatch* watch = nullptr;

}  // namespace

AllocationWatch::AllocationWatch(int failing) : failing_(failing) {
  watch = this;
  px_alloc_funcs.malloc = [](size_t bytes) -> void* {
    watch->sizes_.push_back(bytes);
    void* const block = watch->requests_++ == watch->failing_ ? nullptr : watch->watched_.malloc(bytes);
    if (block) ++watch->live_blocks_;
    return block;
  };
  px_alloc_funcs.free = [](void* block) {
    --watch->live_blocks_;
    watch->watched_.free(block);
  };
}

AllocationWatch::~AllocationWatch() {
  px_alloc_funcs = watched_;
  watch = nullptr;
  EXPECT_EQ(live_blocks_, 0) << "blocks leaked";
}

int AllocationWatch::requests_of_at_least(size_t bytes) const {
  return static_cast<int>(std::ranges::count_if(sizes_, [bytes](size_t size) { return size >= bytes; }));
}

int fail_each_allocation(const std::function<PxStatus()>& operation) {
  for (int failing = 0;; ++failing) {
    SCOPED_TRACE(testing::Message() << "with allocation " << failing << " refused");
    const AllocationWatch allocations(failing);
    const PxStatus status = operation();
    const bool refused = allocations.requests() > failing;
    EXPECT_EQ(status, refused ? PX_ERR_NO_MEMORY : PX_OK);
    if (!refused) return failing;
  }
}

}  // namespace px::test

// Tests that die on purpose, one to a run, for a check that the output names each.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace px::test {
namespace {

// Near null, as through a null object; a write to null itself the sanitizer would report before it faults.
TEST(Dying, WritesNearNull) {
  const volatile uintptr_t address = 64;
  *reinterpret_cast<volatile int*>(address) = 1;
}

TEST(Dying, Aborts) { std::abort(); }

// AddressSanitizer's report, and UBSan's, which come from two runtimes.
#ifdef __SANITIZE_ADDRESS__
TEST(Dying, OverrunsABlock) {
  const auto block = std::make_unique<volatile char[]>(16);
  block[16] = 1;
}

TEST(Dying, WritesToNull) {
  volatile int* const volatile nowhere = nullptr;
  *nowhere = 1;
}
#endif

}  // namespace
}  // namespace px::test

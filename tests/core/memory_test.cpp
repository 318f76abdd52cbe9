/*
 * Checks that image and vector allocations are aligned, report their step and refuse sizes that do
 * not fit. AllocationWatch objects surround the calls, to count requests or to make memory run
 * out. The last test runs only in builds with the address sanitizer.
 */
#include "core/memory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/region.h"
#include "support/allocations.h"
#include "support/levels.h"

namespace px::test {
namespace {

TEST(ImageAllocation, AlignsRowsAndRefusesWhatDoesNotFit) {
  // Steps are row bytes rounded up to 32, so 11 pixels of 3 bytes take 64. In 32 bits 65536 *
  // 65537 would wrap to 65536, and 3 * 0x55555560 to 32, which both look valid but must be
  // refused. The first still stores its step, since the row itself fits.
  const struct {
    decltype(px_alloc_u8c1)& allocate;
    PxSize size;
    int32_t step;
    bool granted;
  } cases[] = {
      {px_alloc_u8c3, {1, 1}, 32, true},
      {px_alloc_u8c3, {11, 3}, 64, true},
      {px_alloc_u8c3, {32, 2}, 96, true},
      {px_alloc_u8c1, {33, 2}, 64, true},
      {px_alloc_u8c1, {0, 2}, 0, false},
      {px_alloc_u8c3, {2, -1}, 0, false},
      {px_alloc_u8c1, {65536, 65537}, 65536, false},
      {px_alloc_u8c1, {INT32_MAX, 1}, 0, false},
      {px_alloc_u8c3, {0x55555560, 1}, 0, false},
  };
  for_each_level([&] {
    const AllocationWatch allocations;
    for (const auto& [allocate, size, expected_step, granted] : cases) {
      SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
      int32_t step = -1;
      uint8_t* const image = allocate(size.width, size.height, &step);
      EXPECT_EQ(step, expected_step);
      EXPECT_EQ(image != nullptr, granted);
      EXPECT_EQ(bytes_to_boundary(image, 32), 0);
      // Writes the padding too, as the caller owns all step * height bytes.
      if (image) std::fill_n(image, step * size.height, 0);
      px_free(image);
    }
    EXPECT_EQ(px_alloc_u8c3(4, 4, nullptr), nullptr);
  });
}

TEST(ImageAllocation, StoresTheStepEvenWhenMemoryRunsOut) {
  const AllocationWatch allocations(0);
  int32_t step = 0;
  EXPECT_EQ(px_alloc_u8c3(11, 2, &step), nullptr);
  EXPECT_EQ(step, 64);
}

TEST(VectorAllocation, RefusesCountsWhoseBytesWouldWrap) {
  const AllocationWatch allocations;
  EXPECT_EQ(vec_alloc_bytes(0), nullptr);
  EXPECT_EQ(vec_alloc_words(-1), nullptr);
  EXPECT_EQ(vec_alloc_words(0x40000000), nullptr);
  // Four times this count would wrap to 4 bytes in 32 bits.
  EXPECT_EQ(vec_alloc_dwords(0x40000001), nullptr);
  EXPECT_FALSE(AlignedBlock<double>(INT64_MAX / 4));
  // The refusals above must come before memory is requested.
  EXPECT_EQ(allocations.requests(), 0);

  auto* const dwords = static_cast<uint32_t*>(vec_alloc_dwords(100));
  ASSERT_NE(dwords, nullptr);
  std::fill_n(dwords, 100, 0);
  px_free_lv23(dwords);
}

#ifdef __SANITIZE_ADDRESS__
TEST(AlignedBlockDeathTest, TheSanitizerSeesOneByteTooMany) {
  const AllocationWatch allocations;
  // One size within a 32-byte unit and one that fills it, so the end is guarded in both cases.
  for (const int bytes : {13, 32}) {
    const AlignedBlock<uint8_t> block(bytes);
    block[bytes - 1] = 0;
    EXPECT_DEATH(block[bytes] = 0, "AddressSanitizer");
  }
}
#endif

}  // namespace
}  // namespace px::test

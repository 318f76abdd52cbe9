// The layout of the kernel tables.
#include <map>

#include "resize/passes/nearest.h"
#include "resize/pixel_formats.h"
#include "resize/tables/kernels.h"

namespace px::test {
namespace {

// Slot `index` of one of a block's arrays.
template <class Array>
uintptr_t slot(const Array& array, int index) {
  return load<uintptr_t>(reinterpret_cast<const uintptr_t*>(&array) + index);
}

template <class Function>
uintptr_t address_of(Function& function) {
  return reinterpret_cast<uintptr_t>(&function);
}

template <class Array>
void check_array(const Array& array, int slots) {
  EXPECT_EQ(bytes_to_boundary(&array, 32), 0);
  for (int index = 0; index < slots; ++index) EXPECT_NE(slot(array, index), 0u) << "slot " << index;
  EXPECT_EQ(reinterpret_cast<const char*>(&array.end) - reinterpret_cast<const char*>(&array), slots * 8);
  EXPECT_EQ(array.end, nullptr);
}

TEST(KernelTables, AreFullAndEndWithNull) {
  for (const RszKernelTables* block :
       {&rsz_kernels_lv01, &rsz_kernels_lv23, &rsz_kernels_lv4, &rsz_kernels_lv5, &rsz_kernels_second}) {
    check_array(block->nearest, 15);
    check_array(block->linear, 18);
    check_array(block->weighted4, 10);
    check_array(block->sixtap, 22);
  }
}

TEST(KernelTables, HoldTheirSlotsInOrder) {
  const RszKernelTables& block = rsz_kernels_lv4;
  EXPECT_EQ(slot(block.nearest, 2), address_of(rsz_nearest_f32c3));
  EXPECT_EQ(slot(block.nearest, 7), address_of(rsz_nearest_u16c1));
  EXPECT_EQ(slot(block.linear, 7), address_of(rsz_linear_s16c1_lv4));
  EXPECT_EQ(slot(block.linear, 10), address_of(rsz_linear5t_f32cn_lv01234));
  EXPECT_EQ(slot(block.weighted4, 2), address_of(rsz_weighted4_f32cn_lv234));
  EXPECT_EQ(slot(block.sixtap, 9), address_of(rsz_sixtap_f64cn_lv01234));
  EXPECT_EQ(slot(block.sixtap, 13), address_of(rsz_cubic_u8c1_lv4));
  EXPECT_EQ(slot(block.sixtap, 18), address_of(rsz_lanczos_f32cn_lv4));
}

// For each level group's block and then the second set, the first of them that holds the same kernel in a
// slot.
using Owners = std::array<int, 5>;
constexpr Owners kOwnKernels{0, 1, 2, 3, 4}, kUpToLevel3{0, 0, 2, 3, 4}, kUpToLevel4{0, 0, 0, 3, 4},
    kLevels2To4{0, 1, 1, 3, 4};

// Kernels that give the same results at two levels, or in a level and the second set, can be told apart only
// by their addresses. The levels' blocks come from one description, in which a suffixed name would put one
// level's kernel into every block. The nearest kernels are not built for each level.
template <class Array>
void check_owners(Array RszKernelTables::*array, int slots, const std::map<int, Owners>& shared) {
  const RszKernelTables* const blocks[] = {&rsz_kernels_lv01, &rsz_kernels_lv23, &rsz_kernels_lv4,
                                           &rsz_kernels_lv5, &rsz_kernels_second};
  for (int index = 0; index < slots; ++index) {
    const Owners owners = shared.contains(index) ? shared.at(index) : kOwnKernels;
    for (int a = 1; a < 5; ++a) {
      for (int b = 0; b < a; ++b) {
        EXPECT_EQ(slot(blocks[a]->*array, index) == slot(blocks[b]->*array, index), owners[a] == owners[b])
            << "slot " << index << " of blocks " << b << " and " << a;
      }
    }
  }
}

TEST(KernelTables, ShareAKernelOnlyWhereTheyShouldDo) {
  check_owners(&RszKernelTables::linear, 18,
               {{10, kUpToLevel4}, {14, kUpToLevel4}, {16, kUpToLevel4}, {17, kUpToLevel4}});
  check_owners(&RszKernelTables::weighted4, 10,
               {{2, kLevels2To4}, {6, kLevels2To4}, {8, kLevels2To4}, {9, kLevels2To4}});
  check_owners(&RszKernelTables::sixtap, 22, {{8, kUpToLevel3}, {9, kUpToLevel4}});
}

}  // namespace
}  // namespace px::test

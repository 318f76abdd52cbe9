/*
 * Checks how processor features become a dispatch level, how they are reported, and how the cache
 * size is found and used to decide on streaming. Rules that are plain functions are fed made-up
 * registers and feature masks, so they give the same answers on any machine. What is read from the
 * real processor is compared with the compiler's runtime and intrinsics, or with fixed figures
 * when an emulated level is set. The level is global state, so a test that reads it first has it
 * chosen.
 */
#include "core/cpu.h"

#include <cpuid.h>
#include <gtest/gtest.h>
#include <x86intrin.h>

#include <cstring>

#include "core/streaming.h"
#include "support/levels.h"

// The definition is compiled as C. Without this linkage the linker would look for a mangled C++
// name.
extern "C" int px_works_from_c();

namespace px::test {
namespace {

constexpr int32_t kKiB = 1024, kMiB = 1024 * kKiB;

TEST(Level, FollowsTheFirstRuleThatMatches) {
  constexpr uint64_t kSse2 = PX_CPU_MMX | PX_CPU_SSE | PX_CPU_SSE2,
                     kSsse3 = kSse2 | PX_CPU_SSE3 | PX_CPU_SSSE3;
  constexpr uint64_t kAll = 0x7fff;
  // The highest level whose own requirement is met wins: SSE4.1 gives 4 even without SSSE3, while
  // MOVBE without SSSE3 stays at 1. The enabled mask is not just the features given: AES is
  // dropped at level 0, and MOVBE, bit 0x20, is missing from 0xcdf and 0x6fdf although the input
  // has it.
  const struct {
    uint64_t features;
    PxDispatchLevel level;
    uint64_t enabled;
  } cases[] = {
      {kSse2 | PX_CPU_AES, 0, 7},
      {kSse2 | PX_CPU_SSE3 | PX_CPU_MOVBE, 1, 0xf},
      {kSsse3, 2, 0x1f},
      {kSsse3 | PX_CPU_MOVBE, 3, 0x3f},
      {kSse2 | PX_CPU_SSE41, 4, 0x47},
      {kAll & ~PX_CPU_AVX_OS, 4, 0xcdf},
      {kAll, 5, 0x6fdf},
  };
  for (const auto& [features, level, enabled] : cases) {
    EXPECT_EQ(level_for_features(features).level, level) << std::hex << features;
    EXPECT_EQ(level_for_features(features).enabled_features, enabled) << std::hex << features;
  }

  // With this global switch off, a processor with all features falls back to level 4. It is set
  // again because later tests in the process share it.
  px_avx_enabled = 0;
  EXPECT_EQ(level_for_features(kAll).level, PX_LEVEL_SSE41);
  px_avx_enabled = 1;
}

TEST(Level, IsThatOfTheProcessor) {
  const PxStatus status = cpu_choose_dispatch_level();
  // The level rebuilt from the compiler's view, highest first. MOVBE only lifts 2 to 3, and below
  // SSSE3 the 0 or 1 of cpu_has_sse3 is the level itself.
  const PxDispatchLevel by_compiler = __builtin_cpu_supports("avx")      ? 5
                                      : __builtin_cpu_supports("sse4.1") ? 4
                                      : __builtin_cpu_supports("ssse3")  ? 2 + cpu_has_movbe()
                                                                         : cpu_has_sse3();
  EXPECT_EQ(px_dispatch_level, emulated_level().value_or(by_compiler));
  EXPECT_EQ(px_level_is_movbe, px_dispatch_level == PX_LEVEL_SSSE3_MOVBE);

  const PxStatus on_known_vendor = px_dispatch_level == 0 ? PX_WARN_CPU_UNSUPPORTED : PX_OK;
  // Another vendor gets its own warning whatever the level, but the level has been set all the
  // same, as checked above.
  EXPECT_EQ(status, __builtin_cpu_is("intel") ? on_known_vendor : PX_WARN_CPU_VENDOR);
}

TEST(Level, CanBeChosenAndUsedFromC) { EXPECT_TRUE(px_works_from_c()); }

TEST(Features, AgreeWithTheCompilersRuntime) {
  uint64_t mask = 0;
  PxCpuidRegs leaf1;
  ASSERT_EQ(cpu_get_features(&mask, &leaf1), PX_OK);
  PxCpuInfo info{};
  // A marker: cpu_fill_info must leave this field as it found it.
  info.reserved = 99;
  cpu_fill_info(&info);

  // The runtime may report support as any nonzero number, so it is compared with 0. The library's
  // flags and fields must be exactly 0 or 1. AVX needs the operating system too, so its field is
  // combined with osxsave.
  const struct {
    bool expected;
    PxCpuFeature bit;
    int flag;
    uint32_t field;
  } cases[] = {
      {true, PX_CPU_MMX, cpu_has_mmx(), info.mmx},
      {true, PX_CPU_SSE, cpu_has_sse(), info.sse},
      {true, PX_CPU_SSE2, cpu_has_sse2(), info.sse2},
      {__builtin_cpu_supports("sse3") != 0, PX_CPU_SSE3, cpu_has_sse3(), info.sse3},
      {__builtin_cpu_supports("ssse3") != 0, PX_CPU_SSSE3, cpu_has_ssse3(), info.ssse3},
      {__builtin_cpu_supports("movbe") != 0, PX_CPU_MOVBE, cpu_has_movbe(), info.movbe},
      {__builtin_cpu_supports("sse4.1") != 0, PX_CPU_SSE41, cpu_has_sse41(), info.sse41},
      {__builtin_cpu_supports("sse4.2") != 0, PX_CPU_SSE42, cpu_has_sse42(), info.sse42},
      {__builtin_cpu_supports("avx") != 0, PX_CPU_AVX_OS, cpu_avx_usable(), info.avx & info.osxsave},
  };
  for (const auto& [expected, bit, flag, field] : cases) {
    SCOPED_TRACE(bit);
    EXPECT_EQ((mask & bit) != 0, expected);
    EXPECT_EQ(flag, expected);
    EXPECT_EQ(field, expected);
  }
  EXPECT_EQ(info.leaf1_edx, leaf1.edx);
  EXPECT_EQ(info.is_64bit, 1u);
  EXPECT_EQ(info.reserved, 99u);
}

TEST(Features, GiveAnotherLeafOnRequest) {
  EXPECT_EQ(cpu_get_features(nullptr, nullptr), PX_ERR_NULL_PTR);
  uint64_t mask;
  // The mask is input as well as output. These eight characters fill it exactly and ask for leaf 0
  // in place of leaf 1, and the call then overwrites them with the features.
  std::memcpy(&mask, "getinfoa", sizeof mask);
  PxCpuidRegs leaf0{};
  EXPECT_EQ(cpu_get_features(&mask, &leaf0), PX_OK);
  EXPECT_EQ(static_cast<int>(leaf0.eax), cpu_max_leaf());
  EXPECT_TRUE(mask & PX_CPU_SSE2);
}

TEST(Features, CpuidGivesTheLeafAndSubleafAsked) {
  // The second names the saved state's components, which differ from subleaf to subleaf.
  for (const auto& [leaf, subleaf] : {std::pair{0, 0}, {0xd, 2}}) {
    std::array<uint32_t, 4> expected;
    __cpuid_count(leaf, subleaf, expected[0], expected[1], expected[2], expected[3]);
    PxCpuidRegs regs{};
    cpu_cpuid(&regs, leaf, subleaf);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{regs.eax, regs.ebx, regs.ecx, regs.edx}), expected) << leaf;
  }
}

TEST(Features, TheTimeStampCounterIsThereAndRuns) {
  EXPECT_EQ(cpu_has_tsc(), 1);
  // The three readings are initialised in the order written, which puts the library's between the
  // two intrinsics.
  const uint64_t before = __rdtsc(), now = cpu_read_tsc(), after = __rdtsc();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(Cache, Leaf2GivesTheLargestCacheNamed) {
  // The low byte of eax is how often the leaf must be read, not a descriptor, so 2 there gives -1.
  // A register with its top bit set is skipped: in the second case 0xec does not count and 0x43
  // alone gives 512 KiB. With no size found the answer is also -1.
  const struct {
    PxCpuidRegs leaf2;
    int bytes;
  } cases[] = {
      {{0x00004301, 0x007d0000, 0, 0x4e}, 6 * kMiB},
      {{0x00004301, 0x800000ec, 0, 0}, 512 * kKiB},  // A register marked as invalid.
      {{0x00004302, 0, 0, 0}, -1},                   // The leaf would have to be asked twice.
      {{0x00000001, 0xff, 0, 0}, -1},
  };
  for (const auto& [leaf2, bytes] : cases) EXPECT_EQ(cache_size_in_leaf2(leaf2, px_cache_descriptors), bytes);
}

TEST(Cache, CodesAgreeWithTheDescriptorsDownTo512KiB) {
  int rows = 0;
  // A zero descriptor ends the table. Each row's code is tried alone, and sizes below 512 KiB must
  // give 0. The count afterwards catches a table that ends too early.
  for (const PxCacheDescriptor* row = px_cache_descriptors; row->descriptor != 0; ++row, ++rows) {
    const auto bytes = static_cast<int32_t>(row->bytes);
    EXPECT_EQ(cache_code_size_in_leaf2({1, 0, row->descriptor, 0}), bytes >= 512 * kKiB ? bytes : 0);
  }
  EXPECT_EQ(rows, 55);
}

TEST(Cache, Leaf4MultipliesWaysPartitionsLineAndSets) {
  // Each field holds its count less one: 16 ways * 2 partitions * 64 bytes * 4096 sets is 8 MiB.
  EXPECT_EQ(cache_size_in_leaf4({0x163, 15 << 22 | 1 << 12 | 63, 4095, 0}), 8 * kMiB);
}

TEST(Cache, SizeIsFoundOnlyOnTheKnownVendor) {
  EXPECT_EQ(cpu_get_cache_size(nullptr), PX_ERR_NULL_PTR);
  // Starts at -1 so that the 0 stored on failure can be told from a result left untouched.
  int32_t bytes = -1;
  const PxStatus status = cpu_get_cache_size(&bytes);
  EXPECT_EQ(status == PX_OK, bytes > 0);
  if (!__builtin_cpu_is("intel")) {
    EXPECT_EQ(status, PX_WARN_CPU_UNSUPPORTED);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(cpu_probe_cache_codes(), 0);
  }
}

// The tests of streaming rely on these sizes. The emulator's two leaves disagree, which shows the one asked.
TEST(Cache, OfTheEmulatedProcessorsIsFound) {
  // Skips both without an emulator and at emulated level 0.
  if (emulated_level().value_or(0) == 0) GTEST_SKIP() << "needs an emulated processor of the known vendor";
  EXPECT_EQ(cpu_cache_size_from_leaf2(px_cache_descriptors), 2 * kMiB);
  EXPECT_EQ(cpu_probe_cache_codes(), 2 * kMiB);
  int32_t bytes = 0;
  EXPECT_EQ(cpu_get_cache_size(&bytes), PX_OK);
  EXPECT_EQ(bytes, emulated_level() == PX_LEVEL_SSE3 ? 2 * kMiB : 4 * kMiB);
}

TEST(Streaming, StartsAtEachRulesThreshold) {
  using namespace streaming;
  // Each number is the first length that streams, for a cache of 1 KiB and of 8 MiB. With the tiny
  // cache a rule's fixed minimum shows, and with the large one its share of the cache: kCopyLv4
  // starts at 1 MiB and then at 4 MiB, half of 8. A threshold with 1 added belongs to a strict
  // comparison.
  const struct {
    StreamingRule rule;
    int64_t with_tiny_cache, with_8_mib;
  } cases[] = {
      {kVectorCopyLv01, 512 * kKiB, 4 * kMiB},
      {kCopyLv23, 128 * kKiB + 1, 4 * kMiB + 1},
      {kCopyLv4, kMiB, 4 * kMiB},
      {kRegionCopyLv5, 2 * kMiB + 1, 4 * kMiB + 1},
      {kVectorFill, 512 * kKiB + 1, 8 * kMiB},
      {kVectorFillLv5, 2 * kMiB + 1, 8 * kMiB + 1},
      {kRegionFill, 512 * kKiB + 1, 8 * kMiB},
  };
  for (const auto& [rule, with_tiny_cache, with_8_mib] : cases) {
    EXPECT_TRUE(rule.streams(with_tiny_cache, kKiB) && !rule.streams(with_tiny_cache - 1, kKiB))
        << with_tiny_cache;
    EXPECT_TRUE(rule.streams(with_8_mib, 8 * kMiB) && !rule.streams(with_8_mib - 1, 8 * kMiB)) << with_8_mib;
    // A cache size of 0 turns streaming off, even for 1 TiB.
    EXPECT_FALSE(rule.streams(int64_t{1} << 40, 0));
  }
}

}  // namespace
}  // namespace px::test

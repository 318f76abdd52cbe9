// What the processor is and has: CPUID, the feature mask, the choice of level and the cache size.
#pragma once

#include <atomic>
#include <cstdint>

#include "px.h"

namespace px {

enum PxCpuFeature : uint64_t {
  PX_CPU_MMX = 1 << 0,
  PX_CPU_SSE = 1 << 1,
  PX_CPU_SSE2 = 1 << 2,
  PX_CPU_SSE3 = 1 << 3,
  PX_CPU_SSSE3 = 1 << 4,
  PX_CPU_MOVBE = 1 << 5,
  PX_CPU_SSE41 = 1 << 6,
  PX_CPU_SSE42 = 1 << 7,
  PX_CPU_AVX = 1 << 8,
  PX_CPU_AVX_OS = 1 << 9,  // The operating system saves the 256-bit registers.
  PX_CPU_AES = 1 << 10,
  PX_CPU_PCLMULQDQ = 1 << 11,
  PX_CPU_FAMILY_B_EXT = 1 << 12,
  PX_CPU_RDRAND = 1 << 13,
  PX_CPU_F16C = 1 << 14,
};

struct PxCpuidRegs {
  uint32_t eax, ebx, ecx, edx;
};

struct PxCpuInfo {
  uint32_t family, stepping, model, processor_type;
  uint32_t leaf1_edx, leaf2_eax, leaf2_edx;
  uint32_t mmx;
  uint32_t reserved;  // Never written.
  uint32_t sse, sse2, htt, sse3, is_64bit, ssse3, cores_per_package, sse41, sse42;
  uint32_t extended_family, extended_model, movbe, avx, osxsave;
};

// Every writer stores the same values, so threads may race to fill these.
extern std::atomic<int32_t> px_level_is_movbe;
extern std::atomic<uint64_t> px_enabled_features;
extern std::atomic<int32_t> px_avx_enabled;
extern std::atomic<uint64_t> px_cpu_features;
extern std::atomic<int32_t> px_cpu_features_valid;
extern std::atomic<int32_t> px_cache_state;
extern std::atomic<int32_t> px_cache_size;

// ---- Single facts; a flag is 0 or 1 ----

void cpu_cpuid(PxCpuidRegs* out, int leaf, int subleaf);
PxCpuidRegs cpuid(uint32_t leaf, uint32_t subleaf = 0);

constexpr uint32_t bit_field(uint32_t value, int high, int low) {
  return (value >> low) & ((2u << (high - low)) - 1);
}

int cpu_has_cpuid();
int cpu_max_leaf();
int cpu_is_genuine_intel();
int cpu_avx_usable();
int cpu_has_tsc();
int cpu_has_mmx();
int cpu_has_sse();
int cpu_has_sse2();
int cpu_has_sse3();
int cpu_has_ssse3();
int cpu_has_sse41();
int cpu_has_sse42();
int cpu_has_movbe();
int cpu_has_htt();
int cpu_has_64bit();
int cpu_cores_per_package();
void cpu_fill_info(PxCpuInfo* info);
uint64_t cpu_read_tsc();

// ---- Features and level ----

// Stores the PxCpuFeature mask, which is computed once. Returns 1, or 0 without CPUID.
int cpu_feature_mask(uint64_t* out);

// Stores the mask and, unless `regs_out` is null, CPUID leaf 1. A caller that passes the bytes "getinfoa" in
// `*mask_out` gets the leaf and subleaf that `regs_out` names in eax and ecx instead.
PxStatus cpu_get_features(uint64_t* mask_out, PxCpuidRegs* regs_out);

inline constexpr int kAvxFeatureCode = 70;
int cpu_feature_allowed(int code);
int cpu_set_enabled_features(uint64_t mask);
int cpu_store_enabled_features(uint64_t mask);

struct LevelChoice {
  PxDispatchLevel level;
  uint64_t enabled_features;
};
LevelChoice level_for_features(uint64_t features);

// ---- Cache size ----

// Rows of the two descriptor tables, which run from the largest cache down and end with descriptor 0.
struct PxCacheDescriptor {
  uint32_t descriptor;
  uint32_t bytes;
};
struct PxCacheDescriptorCode {
  uint8_t descriptor;
  uint8_t size_code;  // bytes = (code >> 4) << ((code & 15) + 18)
};
extern const PxCacheDescriptor px_cache_descriptors[];
extern const PxCacheDescriptorCode px_cache_descriptor_codes[];

// Stores the size of the largest data cache, found once; 0 with a warning when there is none to be had.
PxStatus cpu_get_cache_size(int32_t* bytes_out);

// The size of the first row that CPUID leaf 2 names, or -1.
int cpu_cache_size_from_leaf2(const PxCacheDescriptor* table);

// The largest cache of 512 KiB or more that leaf 2 names, or 0. Asks the processor on every call.
int32_t cpu_probe_cache_codes();

// The decoding behind those three, apart from the processor that is asked.
int cache_size_in_leaf2(const PxCpuidRegs& leaf2, const PxCacheDescriptor* table);
int32_t cache_code_size_in_leaf2(const PxCpuidRegs& leaf2);
int32_t cache_size_in_leaf4(const PxCpuidRegs& subleaf);

}  // namespace px

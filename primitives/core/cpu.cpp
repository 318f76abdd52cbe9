// Reads the processor's features and chooses the dispatch level from them.
#include "core/cpu.h"

#include <cpuid.h>
#include <x86intrin.h>

#include <cstring>

constinit PxDispatchLevel px_dispatch_level = PX_LEVEL_GENERIC;

namespace px {
namespace {

constexpr uint64_t kBaselineFeatures = PX_CPU_MMX | PX_CPU_SSE | PX_CPU_SSE2;

constexpr uint32_t kExtendedLeaves = 0x80000000;
constexpr uint32_t kFamilyBLeaf = 0x20000001;

// A flag of CPUID leaf 1.
struct Flag {
  uint32_t PxCpuidRegs::*word;
  int bit;

  bool in(const PxCpuidRegs& leaf1) const { return bit_field(leaf1.*word, bit, bit); }
  bool present() const { return in(cpuid(1)); }
};

constexpr Flag kTsc{&PxCpuidRegs::edx, 4};
constexpr Flag kMmx{&PxCpuidRegs::edx, 23};
constexpr Flag kSse{&PxCpuidRegs::edx, 25};
constexpr Flag kSse2{&PxCpuidRegs::edx, 26};
constexpr Flag kHtt{&PxCpuidRegs::edx, 28};
constexpr Flag kSse3{&PxCpuidRegs::ecx, 0};
constexpr Flag kPclmulqdq{&PxCpuidRegs::ecx, 1};
constexpr Flag kSsse3{&PxCpuidRegs::ecx, 9};
constexpr Flag kSse41{&PxCpuidRegs::ecx, 19};
constexpr Flag kSse42{&PxCpuidRegs::ecx, 20};
constexpr Flag kMovbe{&PxCpuidRegs::ecx, 22};
constexpr Flag kAes{&PxCpuidRegs::ecx, 25};
constexpr Flag kOsxsave{&PxCpuidRegs::ecx, 27};
constexpr Flag kAvx{&PxCpuidRegs::ecx, 28};
constexpr Flag kF16c{&PxCpuidRegs::ecx, 29};
constexpr Flag kRdrand{&PxCpuidRegs::ecx, 30};

uint32_t family_of(const PxCpuidRegs& leaf1) { return bit_field(leaf1.eax, 11, 8); }

[[gnu::target("xsave")]] bool os_saves_avx_state() {
  constexpr int kXmmAndYmmState = 6;
  return (_xgetbv(0) & kXmmAndYmmState) == kXmmAndYmmState;
}

uint64_t read_features() {
  static constexpr struct {
    PxCpuFeature feature;
    Flag flag;
  } kSources[] = {
      {PX_CPU_MMX, kMmx},       {PX_CPU_SSE, kSse},     {PX_CPU_SSE2, kSse2},
      {PX_CPU_SSE3, kSse3},     {PX_CPU_SSSE3, kSsse3}, {PX_CPU_MOVBE, kMovbe},
      {PX_CPU_SSE41, kSse41},   {PX_CPU_SSE42, kSse42}, {PX_CPU_AVX, kAvx},
      {PX_CPU_AES, kAes},       {PX_CPU_F16C, kF16c},   {PX_CPU_PCLMULQDQ, kPclmulqdq},
      {PX_CPU_RDRAND, kRdrand},
  };
  const PxCpuidRegs leaf1 = cpuid(1);
  uint64_t features = 0;
  for (const auto& [feature, flag] : kSources) {
    if (flag.in(leaf1)) features |= feature;
  }
  if (cpu_avx_usable()) features |= PX_CPU_AVX_OS;
  if (family_of(leaf1) == 0xB && bit_field(cpuid(kFamilyBLeaf).edx, 1, 1)) features |= PX_CPU_FAMILY_B_EXT;
  return features;
}

}  // namespace

constinit std::atomic<int32_t> px_level_is_movbe = 0;
constinit std::atomic<uint64_t> px_enabled_features = kBaselineFeatures;
constinit std::atomic<int32_t> px_avx_enabled = 1;
constinit std::atomic<uint64_t> px_cpu_features = 0;
constinit std::atomic<int32_t> px_cpu_features_valid = 0;

PxCpuidRegs cpuid(uint32_t leaf, uint32_t subleaf) {
  PxCpuidRegs regs;
  __cpuid_count(leaf, subleaf, regs.eax, regs.ebx, regs.ecx, regs.edx);
  return regs;
}

void cpu_cpuid(PxCpuidRegs* out, int leaf, int subleaf) { *out = cpuid(leaf, subleaf); }

int cpu_has_cpuid() { return 1; }  // Every x86-64 processor has it.
int cpu_max_leaf() { return static_cast<int>(cpuid(0).eax); }

int cpu_is_genuine_intel() {
  const PxCpuidRegs leaf0 = cpuid(0);
  const uint32_t vendor[] = {leaf0.ebx, leaf0.edx, leaf0.ecx};
  return std::memcmp(vendor, "GenuineIntel", sizeof vendor) == 0;
}

int cpu_avx_usable() {
  const PxCpuidRegs leaf1 = cpuid(1);
  return kOsxsave.in(leaf1) && kAvx.in(leaf1) && os_saves_avx_state();
}

int cpu_has_tsc() { return kTsc.present(); }
int cpu_has_mmx() { return kMmx.present(); }
int cpu_has_sse() { return kSse.present(); }
int cpu_has_sse2() { return kSse2.present(); }
int cpu_has_sse3() { return kSse3.present(); }
int cpu_has_ssse3() { return kSsse3.present(); }
int cpu_has_sse41() { return kSse41.present(); }
int cpu_has_sse42() { return kSse42.present(); }
int cpu_has_movbe() { return kMovbe.present(); }

int cpu_has_htt() {
  const PxCpuidRegs leaf1 = cpuid(1);
  const uint32_t logical_processors = bit_field(leaf1.ebx, 23, 16);
  return kHtt.in(leaf1) && logical_processors > 1;
}

int cpu_has_64bit() {
  return cpuid(kExtendedLeaves).eax > kExtendedLeaves && bit_field(cpuid(kExtendedLeaves + 1).edx, 29, 29);
}

int cpu_cores_per_package() {
  return cpu_max_leaf() >= 4 ? static_cast<int>(bit_field(cpuid(4).eax, 31, 26)) + 1 : 1;
}

void cpu_fill_info(PxCpuInfo* info) {
  const PxCpuidRegs leaf1 = cpuid(1);
  const PxCpuidRegs leaf2 = cpuid(2);
  info->family = family_of(leaf1);
  info->stepping = bit_field(leaf1.eax, 3, 0);
  info->model = bit_field(leaf1.eax, 7, 4);
  info->processor_type = bit_field(leaf1.eax, 13, 12);
  info->leaf1_edx = leaf1.edx;
  info->leaf2_eax = leaf2.eax;
  info->leaf2_edx = leaf2.edx;
  info->mmx = kMmx.in(leaf1);
  info->sse = kSse.in(leaf1);
  info->sse2 = kSse2.in(leaf1);
  info->htt = cpu_has_htt();
  info->sse3 = kSse3.in(leaf1);
  info->is_64bit = cpu_has_64bit();
  info->ssse3 = kSsse3.in(leaf1);
  info->cores_per_package = cpu_cores_per_package();
  info->sse41 = kSse41.in(leaf1);
  info->sse42 = kSse42.in(leaf1);
  info->extended_family = bit_field(leaf1.eax, 27, 20);
  info->extended_model = bit_field(leaf1.eax, 19, 16);
  info->movbe = kMovbe.in(leaf1);
  info->avx = kAvx.in(leaf1);
  info->osxsave = kOsxsave.in(leaf1);
}

uint64_t cpu_read_tsc() { return __rdtsc(); }

int cpu_feature_mask(uint64_t* out) {
  if (!px_cpu_features_valid) {
    if (!cpu_has_cpuid()) return 0;
    px_cpu_features = read_features();
    px_cpu_features_valid = 1;
  }
  *out = px_cpu_features;
  return 1;
}

PxStatus cpu_get_features(uint64_t* mask_out, PxCpuidRegs* regs_out) {
  uint64_t features;
  if (!cpu_feature_mask(&features)) return PX_WARN_CPU_UNSUPPORTED;
  if (!mask_out) return PX_ERR_NULL_PTR;
  if (regs_out) {
    const bool names_leaf = std::memcmp(mask_out, "getinfoa", sizeof *mask_out) == 0;
    *regs_out = names_leaf ? cpuid(regs_out->eax, regs_out->ecx) : cpuid(1);
  }
  *mask_out = features;
  return PX_OK;
}

int cpu_feature_allowed(int code) { return code != kAvxFeatureCode || px_avx_enabled != 0; }

int cpu_store_enabled_features(uint64_t mask) {
  px_enabled_features = mask;
  return 1;
}

int cpu_set_enabled_features(uint64_t mask) {
  cpu_store_enabled_features(mask);
  return 0;
}

LevelChoice level_for_features(uint64_t features) {
  static constexpr struct {
    PxDispatchLevel level;
    uint64_t needs;
    uint64_t enables;
  } kRules[] = {
      {PX_LEVEL_AVX, PX_CPU_AVX | PX_CPU_AVX_OS, 0x6fdf},
      {PX_LEVEL_SSE41, PX_CPU_SSE41, 0xcdf},
      {PX_LEVEL_SSSE3_MOVBE, PX_CPU_SSSE3 | PX_CPU_MOVBE, 0x3f},
      {PX_LEVEL_SSSE3, PX_CPU_SSSE3, 0x1f},
      {PX_LEVEL_SSE3, PX_CPU_SSE3, 0xf},
  };
  for (const auto& [level, needs, enables] : kRules) {
    if (level == PX_LEVEL_AVX && !cpu_feature_allowed(kAvxFeatureCode)) continue;
    if ((features & needs) == needs) return {level, features & enables};
  }
  return {PX_LEVEL_GENERIC, features & kBaselineFeatures};
}

}  // namespace px

PxStatus cpu_choose_dispatch_level() {
  using namespace px;
  uint64_t features = kBaselineFeatures;  // Stays so when the processor cannot be asked.
  cpu_get_features(&features, nullptr);

  const LevelChoice choice = level_for_features(features);
  std::atomic_ref(px_dispatch_level).store(choice.level, std::memory_order_relaxed);
  px_level_is_movbe = choice.level == PX_LEVEL_SSSE3_MOVBE;
  cpu_set_enabled_features(choice.enabled_features);

  if (!cpu_has_cpuid() || !cpu_is_genuine_intel()) return PX_WARN_CPU_VENDOR;
  return choice.level == PX_LEVEL_GENERIC ? PX_WARN_CPU_UNSUPPORTED : PX_OK;
}

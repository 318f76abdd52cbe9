// Finds the size of the processor's largest cache, on which the use of streaming stores depends.
#include <algorithm>

#include "core/cpu.h"

namespace px {
namespace {

constexpr uint32_t kKiB = 1024;
constexpr uint32_t kMiB = 1024 * kKiB;
constexpr int32_t kCacheNotAsked = 1;

bool leaf2_names(const PxCpuidRegs& leaf2, uint32_t descriptor) {
  // The lowest byte is no descriptor but the number of times that the leaf has to be asked.
  if (bit_field(leaf2.eax, 7, 0) != 1) return false;
  for (uint32_t word : {leaf2.eax & ~0xffu, leaf2.ebx, leaf2.ecx, leaf2.edx}) {
    if (bit_field(word, 31, 31)) continue;  // Marked as holding no descriptors.
    for (; word != 0; word >>= 8) {
      if ((word & 0xff) == descriptor) return true;
    }
  }
  return false;
}

template <class Row>
const Row* first_row_named(const PxCpuidRegs& leaf2, const Row* table) {
  for (; table->descriptor != 0; ++table) {
    if (leaf2_names(leaf2, table->descriptor)) return table;
  }
  return nullptr;
}

int32_t largest_cache_in_leaf4() {
  constexpr uint32_t kSubleaves = 32, kNoMoreCaches = 0, kInstructionCache = 2;
  int32_t largest = 0;
  for (uint32_t index = 0; index < kSubleaves; ++index) {
    const PxCpuidRegs subleaf = cpuid(4, index);
    const uint32_t type = bit_field(subleaf.eax, 4, 0);
    if (type == kNoMoreCaches) break;
    if (type != kInstructionCache) largest = std::max(largest, cache_size_in_leaf4(subleaf));
  }
  return largest;
}

PxStatus find_cache_size() {
  if (!cpu_has_cpuid() || cpu_max_leaf() < 2 || !cpu_is_genuine_intel()) return PX_WARN_CPU_UNSUPPORTED;
  const int32_t bytes =
      cpu_max_leaf() < 4 ? cpu_cache_size_from_leaf2(px_cache_descriptors) : largest_cache_in_leaf4();
  if (bytes <= 0) return PX_WARN_CACHE_UNKNOWN;
  px_cache_size = bytes;
  return PX_OK;
}

}  // namespace

constinit std::atomic<int32_t> px_cache_state = kCacheNotAsked;
constinit std::atomic<int32_t> px_cache_size = 0;

const PxCacheDescriptor px_cache_descriptors[] = {
    {0xec, 24 * kMiB},  {0xeb, 18 * kMiB},  {0x4d, 16 * kMiB},  {0xea, 12 * kMiB},
    {0x4c, 12 * kMiB},  {0xe4, 8 * kMiB},   {0xde, 8 * kMiB},   {0x4b, 8 * kMiB},
    {0x47, 8 * kMiB},   {0x4e, 6 * kMiB},   {0x4a, 6 * kMiB},   {0xe3, 4 * kMiB},
    {0xdd, 4 * kMiB},   {0xd8, 4 * kMiB},   {0x49, 4 * kMiB},   {0x29, 4 * kMiB},
    {0x46, 4 * kMiB},   {0x48, 3 * kMiB},   {0xe2, 2 * kMiB},   {0xdc, 2 * kMiB},
    {0xd7, 2 * kMiB},   {0xd2, 2 * kMiB},   {0x25, 2 * kMiB},   {0x7d, 2 * kMiB},
    {0x85, 2 * kMiB},   {0x45, 2 * kMiB},   {0xd6, 1 * kMiB},   {0xd1, 1 * kMiB},
    {0x23, 1 * kMiB},   {0x87, 1 * kMiB},   {0x7c, 1 * kMiB},   {0x78, 1 * kMiB},
    {0x84, 1 * kMiB},   {0x44, 1 * kMiB},   {0xd0, 512 * kKiB}, {0x22, 512 * kKiB},
    {0x7b, 512 * kKiB}, {0x80, 512 * kKiB}, {0x86, 512 * kKiB}, {0x3e, 512 * kKiB},
    {0x7f, 512 * kKiB}, {0x83, 512 * kKiB}, {0x43, 512 * kKiB}, {0x3d, 384 * kKiB},
    {0x21, 256 * kKiB}, {0x7a, 256 * kKiB}, {0x82, 256 * kKiB}, {0x3c, 256 * kKiB},
    {0x3f, 256 * kKiB}, {0x42, 256 * kKiB}, {0x3a, 192 * kKiB}, {0x79, 128 * kKiB},
    {0x39, 128 * kKiB}, {0x3b, 128 * kKiB}, {0x41, 128 * kKiB}, {0, 0},
};

const PxCacheDescriptorCode px_cache_descriptor_codes[] = {
    {0xec, 0xc3}, {0xeb, 0x93}, {0x4d, 0x16}, {0xea, 0x34}, {0x4c, 0x34}, {0xe4, 0x15}, {0xde, 0x15},
    {0x4b, 0x15}, {0x47, 0x15}, {0x4e, 0x33}, {0x4a, 0x33}, {0xe3, 0x14}, {0xdd, 0x14}, {0xd8, 0x14},
    {0x49, 0x14}, {0x29, 0x14}, {0x46, 0x14}, {0x48, 0x32}, {0xe2, 0x13}, {0xdc, 0x13}, {0xd7, 0x13},
    {0xd2, 0x13}, {0x25, 0x13}, {0x7d, 0x13}, {0x85, 0x13}, {0x45, 0x13}, {0xd6, 0x12}, {0xd1, 0x12},
    {0x23, 0x12}, {0x87, 0x12}, {0x7c, 0x12}, {0x78, 0x12}, {0x84, 0x12}, {0x44, 0x12}, {0xd0, 0x11},
    {0x22, 0x11}, {0x7b, 0x11}, {0x80, 0x11}, {0x86, 0x11}, {0x3e, 0x11}, {0x7f, 0x11}, {0x83, 0x11},
    {0x43, 0x11}, {0, 0},
};

int cache_size_in_leaf2(const PxCpuidRegs& leaf2, const PxCacheDescriptor* table) {
  const PxCacheDescriptor* row = first_row_named(leaf2, table);
  return row ? static_cast<int>(row->bytes) : -1;
}

int32_t cache_code_size_in_leaf2(const PxCpuidRegs& leaf2) {
  const PxCacheDescriptorCode* row = first_row_named(leaf2, px_cache_descriptor_codes);
  return row ? (row->size_code >> 4) << ((row->size_code & 15) + 18) : 0;
}

int32_t cache_size_in_leaf4(const PxCpuidRegs& subleaf) {
  const uint32_t ways = bit_field(subleaf.ebx, 31, 22) + 1;
  const uint32_t partitions = bit_field(subleaf.ebx, 21, 12) + 1;
  const uint32_t line_bytes = bit_field(subleaf.ebx, 11, 0) + 1;
  const uint32_t sets = subleaf.ecx + 1;
  return static_cast<int32_t>(ways * partitions * line_bytes * sets);
}

int cpu_cache_size_from_leaf2(const PxCacheDescriptor* table) { return cache_size_in_leaf2(cpuid(2), table); }

int32_t cpu_probe_cache_codes() { return cpu_is_genuine_intel() ? cache_code_size_in_leaf2(cpuid(2)) : 0; }

PxStatus cpu_get_cache_size(int32_t* bytes_out) {
  if (!bytes_out) return PX_ERR_NULL_PTR;
  if (px_cache_state == kCacheNotAsked) px_cache_state = find_cache_size();
  *bytes_out = px_cache_size;
  return px_cache_state;
}

}  // namespace px

// The one-dimensional helpers: their checks, and each level's choice between cached and streaming stores.
#include "core/vec.h"

#include "core/runs.h"
#include "core/simd.h"
#include "core/streaming.h"

namespace px::PX_LEVEL {
namespace {

// The rules of levels 0 to 4 count the bytes that are left once the destination is aligned.
int64_t bytes_after_alignment(const void* dst, size_t bytes) {
  // The difference is signed because a block shorter than its head gives a negative number, which
  // is below every rule's `min_bytes` and so keeps the block cached.
  return static_cast<int64_t>(bytes) - bytes_to_boundary(dst, sizeof(U8x16));
}

// The copies that read ahead stay in the cache when both ends are misaligned alike.
bool misaligned_alike(const void* src, const void* dst) {
  const ptrdiff_t head = bytes_to_boundary(dst, sizeof(U8x16));
  // Two aligned ends do not count as alike, since a head of 0 is ruled out first. With both
  // pointers 3 bytes past a boundary the heads are 13 and 13, and the copy is exempt.
  return head != 0 && head == bytes_to_boundary(src, sizeof(U8x16));
}

// A stride of 0 marks a copy without read-ahead, which gets no exemption and is judged by size
// alone. Under `kCopyLv23` with a cache of 1 MiB, 524288 bytes after alignment stay cached and
// 524289 stream.
void* copy_by_rule(const void* src, void* dst, size_t bytes, const StreamingRule& rule,
                   size_t read_ahead_stride) {
  const bool exempt = read_ahead_stride != 0 && misaligned_alike(src, dst);
  if (exempt || !rule.streams(bytes_after_alignment(dst, bytes))) return vec_copy_cached(src, dst, bytes);
  stream_run(static_cast<const uint8_t*>(src), static_cast<uint8_t*>(dst), bytes, read_ahead_stride);
  // Streaming stores are weakly ordered: without the fence another thread could see a later store
  // before the copied bytes.
  store_fence();
  return dst;
}

template <class Element>
void* set_elements(int32_t value, void* dst, size_t count, bool streaming) {
  // The pattern starts at the address of `value`, where a little-endian processor keeps the low
  // byte, so 0x1FF fills bytes with 0xFF.
  const FillPattern<sizeof(Element)> pattern(&value);
  fill_run<sizeof(Element)>(pattern.bytes, static_cast<uint8_t*>(dst), count * sizeof(Element), streaming);
  return dst;
}

PxStatus checked_copy(VecCopyKernel& kernel, const void* src, void* dst, int32_t count,
                      size_t element_bytes) {
  const PxStatus status = check_region({count, 1}, src, dst);
  // Only a count that passed the check may be widened: a negative one would become a huge
  // `size_t`.
  if (status == PX_OK) kernel(src, dst, count * element_bytes);
  return status;
}

}  // namespace

void* vec_copy_cached(const void* src, void* dst, size_t bytes) {
  mov_copy_run(static_cast<const uint8_t*>(src), static_cast<uint8_t*>(dst), bytes, false);
  return dst;
}

void* vec_copy_with_read_ahead(const void* src, void* dst, size_t bytes) {
  return copy_by_rule(src, dst, bytes, streaming::kCopyLv4, 64);
}

void* vec_copy_kernel(const void* src, void* dst, size_t bytes) {
  if (kGroup == LevelGroup::lv01) return copy_by_rule(src, dst, bytes, streaming::kVectorCopyLv01, 128);
  if (kGroup == LevelGroup::lv23) return copy_by_rule(src, dst, bytes, streaming::kCopyLv23, 0);
  if (kGroup == LevelGroup::lv4) return vec_copy_with_read_ahead(src, dst, bytes);
  return vec_copy_cached(src, dst, bytes);
}

template <class Element>
void* vec_set_cached(int32_t value, void* dst, size_t count) {
  return set_elements<Element>(value, dst, count, false);
}

PX_INSTANTIATE(vec_set_cached<uint16_t>);
PX_INSTANTIATE(vec_set_cached<uint32_t>);

void* vec_set_kernel(int32_t value, void* dst, size_t count) {
  const bool streams =
      kGroup != LevelGroup::lv5 && streaming::kVectorFill.streams(bytes_after_alignment(dst, count));
  return set_elements<uint8_t>(value, dst, count, streams);
}

void* vec_set_stream(int32_t value, void* dst, size_t count) {
  // This judges the full count, head included, against the whole cache. Up to 0x200000 bytes stay
  // cached on any processor.
  return set_elements<uint8_t>(value, dst, count, streaming::kVectorFillLv5.streams(count));
}

void* vec_zero_kernel(void* dst, size_t bytes) { return vec_set_kernel(0, dst, bytes); }
void* vec_zero_stream(void* dst, size_t bytes) { return vec_set_stream(0, dst, bytes); }

PxStatus vec_copy_u8(const void* src, void* dst, int32_t count) {
  return checked_copy(vec_copy_kernel, src, dst, count, 1);
}

PxStatus vec_copy_dwords(const void* src, void* dst, int32_t count) {
  // Levels 2 and 3 read ahead for dwords and so follow level 4's rule, not the `kCopyLv23` that
  // `vec_copy_u8` gets there.
  auto& kernel = kGroup == LevelGroup::lv23 ? vec_copy_with_read_ahead : vec_copy_kernel;
  return checked_copy(kernel, src, dst, count, sizeof(uint32_t));
}

PxStatus vec_copy_dwords_cached(const void* src, void* dst, int32_t count) {
  return checked_copy(vec_copy_cached, src, dst, count, sizeof(uint32_t));
}

PxStatus vec_set_u8(int32_t low_byte, void* dst, int32_t count) {
  auto& kernel = kGroup == LevelGroup::lv5 ? vec_set_stream : vec_set_kernel;
  const PxStatus status = check_region({count, 1}, dst);
  if (status == PX_OK) kernel(low_byte, dst, count);
  return status;
}

PxStatus vec_zero_u8(void* dst, int32_t count) { return vec_set_u8(0, dst, count); }

}  // namespace px::PX_LEVEL

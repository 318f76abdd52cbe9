// Masked runs go block by block: one that is wholly selected is written as vectors, the others by element.
#include "core/masked.h"

#include "core/simd.h"

namespace px::PX_LEVEL {
namespace {

// Elements in a block, which is a whole number of vectors.
constexpr size_t block_elements(int element_bytes) { return element_bytes <= 4 ? 16 : 48 / element_bytes; }

// `source(i)` points to a block's worth of what is due from element i on.
template <int ElementBytes, bool Streaming, class Source>
PX_INLINE void masked_run(Source source, uint8_t* dst, size_t count, const uint8_t* mask) {
  constexpr size_t kBlock = block_elements(ElementBytes);
  constexpr unsigned kAllSelected = (1u << kBlock) - 1;
  const auto put_element = [&](size_t i) {
    if (mask[i]) std::memcpy(dst + i * ElementBytes, source(i), ElementBytes);
  };

  size_t at = 0;
  for (; at < count && bytes_to_boundary(dst + at * ElementBytes, sizeof(U8x16)) != 0; ++at) put_element(at);
  for (; at + kBlock <= count; at += kBlock) {
    uint8_t* const block = dst + at * ElementBytes;
    const I8x16 selected = load_partial<U8x16>(mask + at, kBlock) != 0;
    if (top_bits(selected) == 0) continue;
    if (top_bits(selected) == kAllSelected) {
      for (size_t i = 0; i < kBlock * ElementBytes; i += sizeof(U8x16)) {
        store_as<Streaming>(block + i, load<U8x16>(source(at) + i));
      }
    } else if constexpr (ElementBytes == 1) {
      store(block, selected ? load<U8x16>(source(at)) : load<U8x16>(block));
    } else {
      for (size_t i = 0; i < kBlock; ++i) put_element(at + i);
    }
  }
  for (; at < count; ++at) put_element(at);
  if constexpr (Streaming) store_fence();
}

}  // namespace

template <int ElementBytes>
void masked_set(const uint8_t* value, uint8_t* dst, uint32_t count, const uint8_t* mask) {
  constexpr bool kStreaming = ElementBytes % 2 == 0;
  uint8_t block[block_elements(ElementBytes) * ElementBytes];
  for (size_t i = 0; i < sizeof block; ++i) block[i] = value[i % ElementBytes];
  masked_run<ElementBytes, kStreaming>([&](size_t) { return block; }, dst, count, mask);
}

template <int ElementBytes>
void masked_copy(const uint8_t* src, uint8_t* dst, uint32_t count, const uint8_t* mask) {
  constexpr bool kStreaming = ElementBytes >= 4;
  masked_run<ElementBytes, kStreaming>([src](size_t i) { return src + i * ElementBytes; }, dst, count, mask);
}

PX_INSTANTIATE(masked_set<1>);
PX_INSTANTIATE(masked_set<2>);
PX_INSTANTIATE(masked_set<3>);
PX_INSTANTIATE(masked_set<4>);
PX_INSTANTIATE(masked_set<6>);
PX_INSTANTIATE(masked_set<12>);
PX_INSTANTIATE(masked_copy<1>);
PX_INSTANTIATE(masked_copy<2>);
PX_INSTANTIATE(masked_copy<3>);
PX_INSTANTIATE(masked_copy<4>);
PX_INSTANTIATE(masked_copy<6>);
PX_INSTANTIATE(masked_copy<12>);

}  // namespace px::PX_LEVEL

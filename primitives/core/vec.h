// One-dimensional copies and fills for the library's own use. (Their allocators are in memory.h.)
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/level.h"

namespace px {

// These return PX_ERR_NULL_PTR, PX_ERR_SIZE for a count below 1, or PX_OK.
using VecCopy = PxStatus(const void* src, void* dst, int32_t count);
using VecZero = PxStatus(void* dst, int32_t count);
using VecSet = PxStatus(int32_t low_byte, void* dst, int32_t count);

PX_LEVEL_FAMILY(VecCopy, vec_copy_u8);
PX_LEVEL_FAMILY(VecCopy, vec_copy_dwords);
PX_LEVEL_FAMILY(VecZero, vec_zero_u8);
PX_LEVEL_FAMILY(VecSet, vec_set_u8);
PX_EACH_LEVEL(VecCopy vec_copy_dwords_cached);
inline constexpr auto& vec_copy_dwords_second = lv01::vec_copy_dwords_cached;
inline constexpr auto& vec_zero_u8_lv23b = vec_zero_u8_lv23;

// Their kernels check nothing and return `dst`. Those of level 5 never stream, except the two named for it.
using VecCopyKernel = void*(const void* src, void* dst, size_t bytes);
using VecZeroKernel = void*(void* dst, size_t bytes);
using VecSetKernel = void*(int32_t value, void* dst, size_t count);

PX_LEVEL_FAMILY(VecCopyKernel, vec_copy_kernel);
PX_EACH_LEVEL(VecCopyKernel vec_copy_cached);
PX_EACH_LEVEL(VecCopyKernel vec_copy_with_read_ahead);
inline constexpr auto& vec_copy_kernel_lv23b = lv23::vec_copy_with_read_ahead;
inline constexpr auto& vec_copy_kernel_second = lv01::vec_copy_cached;
inline constexpr auto& vec_copy_large_lv5 = lv5::vec_copy_cached;

PX_LEVEL_FAMILY(VecZeroKernel, vec_zero_kernel);
PX_EACH_LEVEL(VecZeroKernel vec_zero_stream);
inline constexpr auto& vec_zero_kernel_lv23b = vec_zero_kernel_lv23;
inline constexpr auto& vec_zero_stream_lv5 = lv5::vec_zero_stream;

PX_LEVEL_FAMILY(VecSetKernel, vec_set_kernel);
PX_LEVEL_ALIAS(vec_set_pattern, vec_set_kernel);
PX_EACH_LEVEL(VecSetKernel vec_set_stream);
inline constexpr auto& vec_set_stream_lv5 = lv5::vec_set_stream;

PX_EACH_LEVEL(template <class Element> void* vec_set_cached(int32_t value, void* dst, size_t count));
inline constexpr auto& vec_set_u16_kernel = lv01::vec_set_cached<uint16_t>;
inline constexpr auto& vec_set_u32_kernel = lv01::vec_set_cached<uint32_t>;

}  // namespace px

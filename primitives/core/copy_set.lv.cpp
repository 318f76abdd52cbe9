// Region copies and fills. Whether to stream is decided once, for the whole region.
#include "core/copy_set.h"

#include "core/runs.h"
#include "core/simd.h"
#include "core/streaming.h"

namespace px::PX_LEVEL {
namespace {

bool copy_streams(int64_t row_bytes, int32_t rows, bool contiguous) {
  constexpr int64_t kShortestRun = 64, kShortestRowLv5 = 1024;
  const int64_t bytes = row_bytes * rows;
  if (kGroup == LevelGroup::lv01) return bytes > streaming::kLargestCachedRegionLv01;
  if (kGroup == LevelGroup::lv5)
    return row_bytes >= kShortestRowLv5 && streaming::kRegionCopyLv5.streams(bytes);
  const StreamingRule& rule = kGroup == LevelGroup::lv23 ? streaming::kCopyLv23 : streaming::kCopyLv4;
  return (contiguous || row_bytes >= kShortestRun) && rule.streams(bytes);
}

template <int Channels>
PxStatus copy_region(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  const PxStatus status = check_region(size, src, dst);
  if (status == PX_OK) copy_rows(src, src_step, dst, dst_step, int64_t{size.width} * Channels, size.height);
  return status;
}

template <int Channels>
PxStatus set_region(const void* pixel, Rows<uint8_t> dst, PxSize size) {
  if (const PxStatus status = check_region(size, dst.first, pixel)) return status;

  const int64_t row_bytes = int64_t{size.width} * Channels;
  const int64_t bytes = row_bytes * size.height;
  const bool streams = streaming::kRegionFill.streams(bytes);
  const FillPattern<Channels> pattern(pixel);
  if (dst.step == row_bytes) {
    fill_run<Channels>(pattern.bytes, dst.first, bytes, streams);
  } else {
    for (int32_t y = 0; y < size.height; ++y) fill_run<Channels>(pattern.bytes, dst[y], row_bytes, streams);
  }
  return PX_OK;
}

}  // namespace

void copy_rows_cached(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, int64_t row_bytes,
                      int32_t rows) {
  for_each_run<1, 1>(
      {src, src_step}, {dst, dst_step}, row_bytes, rows,
      [](const uint8_t* from, uint8_t* to, int64_t bytes) { mov_copy_run(from, to, bytes, false); });
}

void copy_rows_streaming(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                         int64_t row_bytes, int32_t rows) {
  constexpr size_t kReadAheadStride = kGroup == LevelGroup::lv4 ? 64 : 0;
  for_each_run<1, 1>(
      {src, src_step}, {dst, dst_step}, row_bytes, rows,
      [](const uint8_t* from, uint8_t* to, int64_t bytes) { stream_run(from, to, bytes, kReadAheadStride); });
  store_fence();
}

void copy_rows(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, int64_t row_bytes,
               int32_t rows) {
  const bool contiguous = src_step == row_bytes && dst_step == row_bytes;
  auto& kernel = copy_streams(row_bytes, rows, contiguous) ? copy_rows_streaming : copy_rows_cached;
  kernel(src, src_step, dst, dst_step, row_bytes, rows);
}

PxStatus mov_copy_u8c1(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return copy_region<1>(src, src_step, dst, dst_step, size);
}

PxStatus copy_u8c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return copy_region<3>(src, src_step, dst, dst_step, size);
}

PxStatus copy_u8c4(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return copy_region<4>(src, src_step, dst, dst_step, size);
}

PxStatus set_u8c1(int32_t value, uint8_t* dst, int32_t dst_step, PxSize size) {
  const auto pixel = static_cast<uint8_t>(value);
  return set_region<1>(&pixel, {dst, dst_step}, size);
}

PxStatus set_u8c3(const uint8_t value[3], uint8_t* dst, int32_t dst_step, PxSize size) {
  return set_region<3>(value, {dst, dst_step}, size);
}

}  // namespace px::PX_LEVEL

// Column sums, a block of columns at a time, so that the sums stay in registers down all the rows.
#include "resize/area/column_sums.h"

#include "resize/area/quads.h"

namespace px::PX_LEVEL {
namespace {

// Of every four sums, only the first `Kept` are stored.
template <int Kept, class T>
void sum_columns(Rows<const T> src, int64_t samples, uint32_t rows, ColumnSum<T>* sums) {
  constexpr int kBlock = kAreaBlockSamples<T>;
  int64_t i = 0;
  for (; i + kBlock <= samples; i += kBlock) {
    Quad<T> block[kBlock / kQuad] = {};
    for (uint32_t y = 0; y < rows; ++y) {
      for_each_quad<T>(src[y] + i, [&](int q, Quad<T> quad) { block[q] += quad; });
    }
#pragma GCC unroll 4
    // With `Kept` 3, only 12 of each 16 bytes are written, so the fourth sum keeps what it held.
    for (int q = 0; q < kBlock / kQuad; ++q)
      store_partial(sums + i + q * kQuad, block[q], Kept * sizeof *sums);
  }
  // Fewer samples than a block are left, and a whole load would reach past them. Rows are added
  // from zero in the same order as above.
  for (; i < samples; ++i) {
    ColumnSum<T> sum = 0;
    for (uint32_t y = 0; y < rows; ++y) sum += load<T>(src[y] + i);
    // Blocks are whole quads, so `i % kQuad` is still the place within a quad: of samples 16 to 19
    // in five 4-element pixels of bytes, 19 is not stored.
    if (i % kQuad < Kept) sums[i] = sum;
  }
}

}  // namespace

template <class T, int Channels>
void area_column_sums(const T* src, int32_t step, uint32_t pixels, uint32_t rows, ColumnSum<T>* sums) {
  sum_columns<kQuad>(Rows{src, step}, int64_t{pixels} * Channels, rows, sums);
}

template <class T>
void area_column_sums_c3(const T* src, int32_t step, uint32_t pixels, uint32_t rows, ColumnSum<T>* sums,
                         int32_t pixel_stride) {
  if (pixel_stride != 4) return area_column_sums<T, 3>(src, step, pixels, rows, sums);
  // The fourth elements are read and summed too, even the last pixel's; only the stores leave them
  // out.
  sum_columns<3>(Rows{src, step}, int64_t{pixels} * 4, rows, sums);
}

// The templates are defined only here, so each type and channel count that the header aliases has
// to be listed.
PX_INSTANTIATE(area_column_sums<uint8_t, 1>);
PX_INSTANTIATE(area_column_sums_c3<uint8_t>);
PX_INSTANTIATE(area_column_sums<uint8_t, 4>);
PX_INSTANTIATE(area_column_sums<uint16_t, 1>);
PX_INSTANTIATE(area_column_sums_c3<uint16_t>);
PX_INSTANTIATE(area_column_sums<uint16_t, 4>);
PX_INSTANTIATE(area_column_sums<int16_t, 1>);
PX_INSTANTIATE(area_column_sums_c3<int16_t>);
PX_INSTANTIATE(area_column_sums<int16_t, 4>);
PX_INSTANTIATE(area_column_sums<float, 1>);
PX_INSTANTIATE(area_column_sums_c3<float>);
PX_INSTANTIATE(area_column_sums<float, 4>);

}  // namespace px::PX_LEVEL

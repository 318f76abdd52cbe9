// The sums of a few rows, column by column: the vertical step of a reduction by whole ratios.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/level.h"

namespace px {

// Integer sums wrap; those of signed samples are in two's complement.
template <class T>
using ColumnSum = std::conditional_t<std::is_floating_point_v<T>, float, uint32_t>;

// Overwrites one sum for each sample of `pixels` pixels, adding `rows` rows in order from zero. `step` is in
// bytes. Nothing is checked.
PX_EACH_LEVEL(template <class T, int Channels> void area_column_sums(const T* src, int32_t step,
                                                                     uint32_t pixels, uint32_t rows,
                                                                     ColumnSum<T>* sums));

// At a pixel stride of 4 the sums have that stride too, and every fourth is left as it is. Any other stride
// counts as 3.
PX_EACH_LEVEL(template <class T> void area_column_sums_c3(const T* src, int32_t step, uint32_t pixels,
                                                          uint32_t rows, ColumnSum<T>* sums,
                                                          int32_t pixel_stride));

PX_LEVEL_ALIAS(rsz_area_colsum_u8c1, area_column_sums<uint8_t, 1>);
PX_LEVEL_ALIAS(rsz_area_colsum_u16c1, area_column_sums<uint16_t, 1>);
PX_LEVEL_ALIAS(rsz_area_colsum_s16c1, area_column_sums<int16_t, 1>);
PX_LEVEL_ALIAS(rsz_area_colsum_f32c1, area_column_sums<float, 1>);
PX_LEVEL_ALIAS(rsz_area_colsum_u8c3, area_column_sums_c3<uint8_t>);
PX_LEVEL_ALIAS(rsz_area_colsum_u16c3, area_column_sums_c3<uint16_t>);
PX_LEVEL_ALIAS(rsz_area_colsum_s16c3, area_column_sums_c3<int16_t>);
PX_LEVEL_ALIAS(rsz_area_colsum_f32c3, area_column_sums_c3<float>);
PX_LEVEL_ALIAS(rsz_area_colsum_u8c4, area_column_sums<uint8_t, 4>);
PX_LEVEL_ALIAS(rsz_area_colsum_u16c4, area_column_sums<uint16_t, 4>);
PX_LEVEL_ALIAS(rsz_area_colsum_s16c4, area_column_sums<int16_t, 4>);
PX_LEVEL_ALIAS(rsz_area_colsum_f32c4, area_column_sums<float, 4>);

}  // namespace px

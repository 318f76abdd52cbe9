#include "resize/passes/cubic.h"

#include "resize/passes/cubic_formulas.h"
#include "resize/separable/vertical.h"

namespace px::PX_LEVEL {
namespace {

// The bulk of a row is its whole runs of this many values.
constexpr int kBulkRun = 4;

template <bool Bulk>
struct CubicAlongRow {
  static constexpr int kTaps = 4, kWeights = 1;

  template <class V>
  static V apply(const std::array<V, 4>& samples, const std::array<V, 1>& fraction) {
    if constexpr (Bulk) return bulk_cubic(samples, bulk_cubic_factors(fraction[0]));
    return single_cubic_along_row(samples, single_cubic_factors(fraction[0]));
  }
};
using BulkCubic = CubicAlongRow<true>;
using SingleCubic = CubicAlongRow<false>;

template <class T>
void combine_singly(T* dst, int32_t count, float fraction, const float* r0, const float* r1, const float* r2,
                    const float* r3) {
  const auto factors = single_cubic_factors(fraction);
  for (int32_t i = 0; i < count; ++i)
    store(dst + i, round_half_away<T>(single_cubic_across_rows({r0[i], r1[i], r2[i], r3[i]}, factors)));
}

}  // namespace

template <class T>
void CubicPasses<T>::hpass_c1(const T* src, int32_t width, const int32_t* offsets, const float* fractions,
                              float* out) {
  filter_c1_in_runs<kBulkRun, BulkCubic, SingleCubic>(Columns{src, offsets, fractions, out, width});
}

template <class T>
void CubicPasses<T>::hpass_c1_bulk(const T* src, int32_t width, const int32_t* offsets,
                                   const float* fractions, float* out) {
  filter_c1<BulkCubic>(Columns{src, offsets, fractions, out, width});
}

template <class T>
void CubicPasses<T>::hpass_c3(const T* src, int32_t width, int32_t pixel_stride, const int32_t* offsets,
                              const float* fractions, float* out) {
  filter_c3<BulkCubic>(Columns{src, offsets, fractions, out, width}, pixel_stride);
}

template <class T>
void CubicPasses<T>::hpass_c4(const T* src, int32_t width, const int32_t* offsets, const float* fractions,
                              float* out) {
  filter_c4<BulkCubic>(Columns{src, offsets, fractions, out, width});
}

template <class T>
void CubicPasses<T>::vpass(T* dst, int32_t count, const float* fraction, Row r0, Row r1, Row r2, Row r3) {
  if (count <= 0) return;
  const int32_t bulk = count - count % kBulkRun;
  vpass_bulk(dst, bulk, fraction, r0, r1, r2, r3);
  combine_singly(dst + bulk, count - bulk, *fraction, r0 + bulk, r1 + bulk, r2 + bulk, r3 + bulk);
}

template <class T>
void CubicPasses<T>::vpass_bulk(T* dst, int32_t count, const float* fraction, Row r0, Row r1, Row r2,
                                Row r3) {
  const auto factors = bulk_cubic_factors(splat<Wide<float>>(*fraction));
  combine_rows<RoundHalfUp>(
      dst, count, [factors](const auto& rows) { return bulk_cubic(rows, factors); }, r0, r1, r2, r3);
}

template <class T>
void CubicPasses<T>::vpass_c3in4(T* dst, int32_t width, C3in4Weights fraction, Row r0, Row r1, Row r2,
                                 Row r3) {
  if constexpr (std::is_integral_v<T>) {
    combine_into_c3in4(dst, int64_t{3} * width, vpass, fraction, r0, r1, r2, r3);
  } else {
    combine_into_c3in4(dst, int64_t{3} * width, combine_singly<T>, fraction, r0, r1, r2, r3);
  }
}

template <class T>
void CubicPasses<T>::vpass_c3in4_bulk(T* dst, int32_t values, const float* fraction, Row r0, Row r1, Row r2,
                                      Row r3) {
  combine_into_c3in4(dst, values, vpass_bulk, fraction, r0, r1, r2, r3);
}

template struct CubicPasses<uint8_t>;
template struct CubicPasses<uint16_t>;
template struct CubicPasses<float>;

}  // namespace px::PX_LEVEL

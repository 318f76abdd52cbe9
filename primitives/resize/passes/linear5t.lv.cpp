/*
 * Runs bilinear passes in floating point for 16-bit, float and double samples. Horizontal passes
 * apply Lerp and leave unrounded rows; the vertical ones blend two of these by difference and
 * convert to the sample type through Rounding.
 */
#include "resize/passes/linear5t.h"

#include "resize/passes/linear_formulas.h"
#include "resize/separable/vertical.h"

namespace px::PX_LEVEL {
namespace {

// From level 4 on, unsigned samples are cut off and not rounded. That is meant to stay so.
template <class T>
using Rounding =
    std::conditional_t<std::is_signed_v<T>, RoundHalfAway,
                       std::conditional_t<(kGroup >= LevelGroup::lv4), RoundTowardZero, RoundHalfUp>>;

template <class T>
void combine(T* dst, int32_t count, Real<T> fraction, const Real<T>* upper, const Real<T>* lower) {
  const auto formula = [fraction](const auto& rows) {
    return blend_by_difference(rows[0], rows[1], fraction);
  };
  // The blend is rounded here and nowhere earlier, by a rule that depends on the sample type and,
  // for unsigned ones, on the level.
  combine_rows<Rounding<T>>(dst, count, formula, upper, lower);
}

}  // namespace

template <class T>
void Linear5tPasses<T>::hpass_c1(const T* src, int32_t width, const int32_t* offsets, Row fractions,
                                 Real<T>* out) {
  filter_c1<Lerp>(Columns{src, offsets, fractions, out, width});
}

template <class T>
void Linear5tPasses<T>::hpass_c3(const T* src, int32_t width, int32_t pixel_stride, const int32_t* offsets,
                                 Row fractions, Real<T>* out) {
  filter_c3<Lerp>(Columns{src, offsets, fractions, out, width}, pixel_stride);
}

template <class T>
void Linear5tPasses<T>::hpass_c4(const T* src, int32_t width, const int32_t* offsets, Row fractions,
                                 Real<T>* out) {
  filter_c4<Lerp>(Columns{src, offsets, fractions, out, width});
}

template <class T>
void Linear5tPasses<T>::vpass(T* dst, int32_t count, Real<T> fraction, Row upper, Row lower) {
  if constexpr (std::is_same_v<T, float> && kGroup == LevelGroup::lv5) {
    LinearPasses<float>::vpass(dst, count, &fraction, upper, lower);  // The other form of the blend.
  } else {
    combine(dst, count, fraction, upper, lower);
  }
}

template <class T>
void Linear5tPasses<T>::vpass_c3in4(T* dst, int32_t width, Real<T> fraction, Row upper, Row lower) {
  // This goes to `combine` and not to `vpass`, so float keeps the difference form even at level 5.
  combine_into_c3in4(dst, int64_t{3} * width, combine<T>, fraction, upper, lower);
}

// uint8_t is absent because its specialization inherits every pass from LinearPasses, which is
// instantiated elsewhere.
template struct Linear5tPasses<uint16_t>;
template struct Linear5tPasses<int16_t>;
template struct Linear5tPasses<float>;
template struct Linear5tPasses<double>;

}  // namespace px::PX_LEVEL

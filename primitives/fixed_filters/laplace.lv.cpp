// The profile passes and combines of the 5x5 Laplace filter.
#include "fixed_filters/laplace.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// The centre's weights 4 and 20 are split one way for four-element pixels and another for the rest. For
// floats that is part of the result.
template <FixLayout Layout>
constexpr auto laplace_profiles = []<class V>(V s0, V s1, V centre, V s3, V s4) {
  // Folding the mirrored samples first leaves three terms. The profiles then weigh the five taps
  // by -1 -3 -4 -3 -1 (outer), -3 0 6 0 -3 (inner) and -4 6 20 6 -4 (centre).
  const V ends = V{} - (s0 + s4), mids3 = (s1 + s3) * 3, centre3 = centre * 3;
  const V outer = Layout == kC4 ? ((ends - mids3) - centre) - centre3 : (ends - mids3) - centre * 4;
  const V centre20 = Layout == kC4 ? centre * 20 : centre * 8 + centre3 * 4;
  // The three sets of weights add up to -12, 0 and 24. Over five rows that is -12 + 0 + 24 + 0 -
  // 12 = 0, so a flat area gives zero.
  return Profiles{outer, ends * 3 + centre3 * 2, (ends * 4 + mids3 * 2) + centre20};
};

}  // namespace

template <class T, FixLayout Layout>
void fix_laplace5x5_rows(const void* src, void* outer, void* inner, void* centre, int32_t count) {
  constexpr Padding kPads = Layout == kC4 ? padding::kLaplaceProfilesC4 : padding::kLaplaceProfilesC1C3;
  // The taps lie one pixel apart along the row, so src is the leftmost sample under the first
  // mask, two pixels before its centre.
  profile_pass<T, kPads>(src, kElementDistance<Layout> * sizeof(T), {outer, inner, centre}, count,
                         laplace_profiles<Layout>);
}
PX_INSTANTIATE(fix_laplace5x5_rows<uint8_t, kC1>);
PX_INSTANTIATE(fix_laplace5x5_rows<uint8_t, kC3>);
PX_INSTANTIATE(fix_laplace5x5_rows<uint8_t, kC4>);
PX_INSTANTIATE(fix_laplace5x5_rows<int16_t, kC1>);
PX_INSTANTIATE(fix_laplace5x5_rows<int16_t, kC3>);
PX_INSTANTIATE(fix_laplace5x5_rows<int16_t, kC4>);
PX_INSTANTIATE(fix_laplace5x5_rows<float, kC1>);
PX_INSTANTIATE(fix_laplace5x5_rows<float, kC3>);
PX_INSTANTIATE(fix_laplace5x5_rows<float, kC4>);
PX_INSTANTIATE(fix_laplace5x5_rows<int8_t, kC1>);

// The profiles already carry the weights, so this only adds. For the mask, r0 and r4 must be outer
// profiles, r1 and r3 inner ones and r2 the centre one, from five successive rows.
template <class T, FixLayout Layout>
void fix_laplace5x5_sum(const void* r0, const void* r1, const void* r2, const void* r3, const void* r4,
                        void* dst, int32_t count) {
  row_combine<T, Layout>(dst, count, sum_in_order, r0, r1, r2, r3, r4);
}
PX_INSTANTIATE(fix_laplace5x5_sum<uint8_t, kC1>);
PX_INSTANTIATE(fix_laplace5x5_sum<uint8_t, kC3in4>);
PX_INSTANTIATE(fix_laplace5x5_sum<int16_t, kC1>);
PX_INSTANTIATE(fix_laplace5x5_sum<int16_t, kC3in4>);
PX_INSTANTIATE(fix_laplace5x5_sum<float, kC1>);
PX_INSTANTIATE(fix_laplace5x5_sum<float, kC3in4>);

// U16x8 replaces the default sums, so rows are read and added as 16-bit lanes that wrap: 30000 +
// 10000 is stored as -25536.
void fix_laplace5x5_sum_s16_to_s16(const void* r0, const void* r1, const void* r2, const void* r3,
                                   const void* r4, void* dst, int32_t count) {
  row_combine<int16_t, kC1, U16x8>(dst, count, sum_in_order, r0, r1, r2, r3, r4);
}

}  // namespace px::PX_LEVEL

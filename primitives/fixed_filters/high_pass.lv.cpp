// The high-pass and sharpen outputs. The column sums hold the centre too, so its weight is one more than the
// mask's.
#include "fixed_filters/high_pass.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// Weight x centre less the column sums, which for 8-bit samples stops at 0.
template <uint16_t Weight>
constexpr auto excess_u8 =
    [](U16x8 centre, auto... columns) { return sub_saturated(centre * Weight, (... + columns)); };

// Lanes wrap modulo 2^32, so a negative result comes out right when read as signed. ColumnsBias
// must equal the whole bias within the column sums. With weight 9, centre 100 and eight neighbours
// of 10, the columns hold 180 + 294912, and 900 + 294912 less that is 720.
template <uint32_t Weight, uint32_t ColumnsBias>
constexpr auto excess_s16 =
    [](U32x4 centre, auto... columns) { return centre * Weight + ColumnsBias - (... + columns); };

// How three float column sums are taken from the weighted centre. The order is part of the result.
enum Order { kOneByOne, kLeftPair, kRightPair, kSumFromLeft, kSumFromRight };

// With `from` 16777216 and three columns of 0.5, rounding to nearest, kOneByOne gives 16777216,
// kRightPair 16777215 and kLeftPair 16777214.
PX_INLINE F32x4 subtract_in_order(Order order, F32x4 from, F32x4 left, F32x4 centre, F32x4 right) {
  switch (order) {
    case kOneByOne: return ((from - left) - centre) - right;
    case kLeftPair: return (from - (left + centre)) - right;
    case kRightPair: return (from - left) - (centre + right);
    case kSumFromLeft: return from - ((left + centre) + right);
    case kSumFromRight: return from - (left + (centre + right));
  }
  // Getting here is undefined behaviour, so a new Order needs a case above.
  __builtin_unreachable();
}

// A row is whole blocks of two vectors, then perhaps one spare vector, then the last 0 to 3 elements.
struct OrdersAlongRow {
  // A row of 15 elements has one block (0 to 7), a spare vector (8 to 11) and three last elements
  // (12 to 14). For kC3 these take kLeftPair then kOneByOne, kSumFromLeft, and kOneByOne.
  Order first_of_block, second_of_block, spare_vector, last_elements;
};

// clang-format off
constexpr OrdersAlongRow kOrdersByLayout[] = {
    //            first of block  second of block  spare vector   last elements
    /* kC1    */ {kOneByOne,      kOneByOne,       kOneByOne,     kOneByOne},
    /* kC3    */ {kLeftPair,      kOneByOne,       kSumFromLeft,  kOneByOne},
    /* kC4    */ {kSumFromRight,  kSumFromLeft,    kSumFromLeft,  kOneByOne},
    /* kC3in4 */ {kRightPair,     kLeftPair,       kSumFromLeft,  kOneByOne},
};
// clang-format on

template <FixLayout Layout>
PX_INLINE F32x4 subtract_columns(Place place, F32x4 from, F32x4 left, F32x4 centre, F32x4 right) {
  // The layout's enum value is the index, so the table's rows must stay in the order of FixLayout.
  constexpr OrdersAlongRow kOrders = kOrdersByLayout[Layout];
  const auto subtract = [&](Order order) { return subtract_in_order(order, from, left, centre, right); };
  // The last elements lie outside a whole block too, so they must be caught before the next test
  // gives them the spare vector's order.
  if (!place.in_whole_vector) return subtract(kOrders.last_elements);
  if (!place.in_whole_block) return subtract(kOrders.spare_vector);
  return subtract(place.second ? kOrders.second_of_block : kOrders.first_of_block);
}

}  // namespace

template <FixLayout Layout>
void fix_hipass3x3_out_u8(const void* centres, const void* buffer, void* dst, int32_t count) {
  // Saturation keeps a dark centre from wrapping: centre 10 among neighbours of 20 is 90 - 170,
  // which gives 0 and not 65456.
  centre_row_output<uint8_t, Layout>(centres, buffer, dst, count, kThreeTaps, excess_u8<9>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass3x3_out_u8);

template <FixLayout Layout>
void fix_hipass3x3_out_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  // Three columns of three samples each carry nine biases, which the second argument cancels.
  centre_row_output<int16_t, Layout>(centres, buffer, dst, count, kThreeTaps, excess_s16<9, 9 * kSampleBias>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass3x3_out_s16);

template <FixLayout Layout>
void fix_hipass3x3_out_f32(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<float, Layout>(centres, buffer, dst, count, kThreeTaps,
                                   [](Place place, F32x4 centre, auto... columns) {
                                     return subtract_columns<Layout>(place, centre * 9, columns...);
                                   });
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass3x3_out_f32);

template <class T>
void fix_hipass3x3_to_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  // The lanes stay 16 bits wide for both sample types. The response lies within 8 x 255 = 2040
  // either way, so the signed limit is never reached.
  centre_row_output<T, kC1, int16_t>(
      centres, buffer, dst, count, kThreeTaps,
      [](U16x8 centre, auto... columns) { return signed_difference(centre * 9, (... + columns)); });
}
PX_INSTANTIATE(fix_hipass3x3_to_s16<uint8_t>);
PX_INSTANTIATE(fix_hipass3x3_to_s16<int8_t>);

template <FixLayout Layout>
void fix_hipass5x5_out_u8(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<uint8_t, Layout>(centres, buffer, dst, count, kFiveTaps, excess_u8<25>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass5x5_out_u8);

template <FixLayout Layout>
void fix_hipass5x5_out_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  // The bias is 0 because these sums, unlike the 3x3 ones, are taken as plain signed totals.
  centre_row_output<int16_t, Layout>(centres, buffer, dst, count, kFiveTaps, excess_s16<25, 0>);
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass5x5_out_s16);

template <FixLayout Layout>
void fix_hipass5x5_out_f32(const void* centres, const void* buffer, void* dst, int32_t count) {
  // The sum has state for four-element pixels, so each call needs a fresh one, captured by
  // reference and fed from left to right. With columns 1 to 6, the first sum is 15; less 1 and
  // plus 6, the next is 20.
  SumOfFive<Layout> sum;
  centre_row_output<float, Layout>(
      centres, buffer, dst, count, kFiveTaps,
      [&](Place place, F32x4 centre, auto... columns) { return centre * 25 - sum(place, columns...); });
}
FIX_INSTANTIATE_LAYOUTS(fix_hipass5x5_out_f32);

template <FixLayout Layout>
void fix_sharpen3x3_out_u8(const void* centres, const void* buffer, void* dst, int32_t count) {
  // The weight is 16 for twice the centre in eighths, plus 1 for the centre within the columns.
  // Centre 10 with neighbours adding up to 68 gives 170 - 78 = 92, or 11.5, which rounds to 12.
  centre_row_output<uint8_t, Layout>(centres, buffer, dst, count, kThreeTaps, [](auto... taps) {
    return shift_half_to_even<3>(excess_u8<17>(taps...));
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_sharpen3x3_out_u8);

template <FixLayout Layout>
void fix_sharpen3x3_out_s16(const void* centres, const void* buffer, void* dst, int32_t count) {
  centre_row_output<int16_t, Layout>(centres, buffer, dst, count, kThreeTaps, [](auto... taps) {
    // The bias has to be gone before the shift, which works on signed values. An excess of -12, or
    // -1.5, becomes -2, and -4, or -0.5, becomes 0.
    return shift_half_to_even<3>(excess_s16<17, 9 * kSampleBias>(taps...));
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_sharpen3x3_out_s16);

template <FixLayout Layout>
void fix_sharpen3x3_out_f32(const void* centres, const void* buffer, void* dst, int32_t count) {
  // Uses the same orders of subtraction as the high-pass. Scaling comes last, and as 0.125 is a
  // power of two it normally adds no rounding.
  centre_row_output<float, Layout>(centres, buffer, dst, count, kThreeTaps,
                                   [](Place place, F32x4 centre, auto... columns) {
                                     return subtract_columns<Layout>(place, centre * 17, columns...) * 0.125f;
                                   });
}
FIX_INSTANTIATE_LAYOUTS(fix_sharpen3x3_out_f32);

}  // namespace px::PX_LEVEL

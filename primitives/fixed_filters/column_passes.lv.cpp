// The column passes: each weights the rows of a mask into the row buffer.
#include "fixed_filters/column_passes.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// Makes a sum of 16-bit signed samples what it would be had each been raised by the bias.
template <class T, int TotalWeight, class Formula>
PX_INLINE auto biased(Formula sum) {
  // Other types get their formula back unchanged. `TotalWeight` must equal the sum of the
  // formula's weights, or the sums would be off by whole multiples of the bias.
  if constexpr (std::is_same_v<T, int16_t>) {
    // Raised samples are never negative, so neither are the sums: three samples of -32768 give
    // -98304 + 98304 = 0, and three of 32767 give 196605. The formula is captured by value because
    // the lambda outlives this call.
    return [sum](auto... rows) { return sum(rows...) + TotalWeight * kSampleBias; };
  } else {
    return sum;
  }
}

}  // namespace

template <class T>
void fix_colsum3(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // Three weights of 1 make three biases. fix_box3x3_out_s16 counts on exactly this amount in each
  // of its three columns.
  column_pass<T, padding::kColumns3x3>(src, buffer, count, src_step, kThreeTaps, biased<T, 3>(sum_in_order));
}
PX_INSTANTIATE(fix_colsum3<uint8_t>);
PX_INSTANTIATE(fix_colsum3<int8_t>);
PX_INSTANTIATE(fix_colsum3<int16_t>);
PX_INSTANTIATE(fix_colsum3<float>);

template <class T>
void fix_colsum121(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // The weights 1 2 1 add up to 4, so a 16-bit sum carries four biases.
  column_pass<T, padding::kColumns3x3>(src, buffer, count, src_step, kThreeTaps, biased<T, 4>(sum_121));
}
PX_INSTANTIATE(fix_colsum121<uint8_t>);
PX_INSTANTIATE(fix_colsum121<int8_t>);
PX_INSTANTIATE(fix_colsum121<int16_t>);

// The order of the additions depends on where the bottom row lies.
void fix_colsum121_f32(const void* src, void* buffer, int32_t count, int32_t src_step) {
  const void* const bottom = input_row<float>(src, src_step, 2).bytes;
  // True if the bottom row starts on a 16-byte boundary and the step is a whole number of floats.
  const bool aligned = bytes_to_boundary(bottom, sizeof(F32x4)) == 0 && src_step % sizeof(float) == 0;
  const auto sum = [aligned](Place place, F32x4 a, F32x4 b, F32x4 c) {
    // sum_121 is used only for whole blocks of eight floats over an unaligned bottom row. For ten
    // unaligned floats, the first eight take it and the last two add the ends first; if aligned,
    // all ten add the ends first.
    return place.in_whole_block && !aligned ? sum_121(a, b, c) : sum_121_ends_first(a, b, c);
  };
  column_pass<float, padding::kColumns3x3>(src, buffer, count, src_step, kThreeTaps, sum);
}

template <class T>
void fix_coldiff(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // The taps hand over row 2 before row 0, which makes the difference bottom minus top. No bias is
  // added for 16-bit samples, as it would cancel.
  column_pass<T, padding::kColumns3x3>(src, buffer, count, src_step, Taps<2, 0>{}, difference);
}
PX_INSTANTIATE(fix_coldiff<uint8_t>);
PX_INSTANTIATE(fix_coldiff<int8_t>);
PX_INSTANTIATE(fix_coldiff<int16_t>);
PX_INSTANTIATE(fix_coldiff<float>);

template <class T>
void fix_coldiff2(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // Results may be negative and are kept as two's complement: the 8-bit samples 0, 255, 0 give
  // -510, stored as 65026.
  column_pass<T, padding::kColumns3x3>(src, buffer, count, src_step, kThreeTaps, second_difference);
}
PX_INSTANTIATE(fix_coldiff2<uint8_t>);
PX_INSTANTIATE(fix_coldiff2<int8_t>);
PX_INSTANTIATE(fix_coldiff2<float>);

template <class T>
void fix_scharr_colpass(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // The weights add up to 16, so unsigned 8-bit samples give at most 4080, well within 16 bits.
  column_pass<T, padding::kColumns3x3>(src, buffer, count, src_step, kThreeTaps, sum_3_10_3);
}
PX_INSTANTIATE(fix_scharr_colpass<uint8_t>);
PX_INSTANTIATE(fix_scharr_colpass<int8_t>);
PX_INSTANTIATE(fix_scharr_colpass<float>);

template <class T>
void fix_box5x5_colsum_init(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // It carries no bias even for 16-bit samples, unlike the 3x3 sums, and the 5x5 output relies on
  // that.
  column_pass<T, padding::kFirstSums5x5>(src, buffer, count, src_step, kFiveTaps, sum_in_order);
}
PX_INSTANTIATE(fix_box5x5_colsum_init<uint8_t>);
PX_INSTANTIATE(fix_box5x5_colsum_init<int16_t>);
PX_INSTANTIATE(fix_box5x5_colsum_init<float>);

template <class T>
void fix_box5x5_colsum_update(const void* src, void* buffer, int32_t count, int32_t src_step) {
  // Adds the row that enters, five below `src`, and subtracts the one that leaves. With 10, 20,
  // 30, 40, 50 in the buffer as 150 and 60 entering, the sum becomes 150 + 60 - 10 = 200. Integer
  // sums stay exact; `count` must not exceed what the first pass filled.
  slide_column_sums<T, padding::kRunningSums5x5>(src, buffer, count, src_step);
}
PX_INSTANTIATE(fix_box5x5_colsum_update<uint8_t>);
PX_INSTANTIATE(fix_box5x5_colsum_update<int16_t>);
PX_INSTANTIATE(fix_box5x5_colsum_update<float>);

}  // namespace px::PX_LEVEL

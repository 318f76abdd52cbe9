// Deinterlaces by rebuilding each odd row with the vertical taps 1, -4, 7, 8, 7, -4, 1.
#include "core/vec.h"
#include "video/deinterlace.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

// Heights are even, so at 8 the odd rows 1, 3, 5 and 7 take the first, the general, the third-last
// and the last variant in turn.
constexpr int32_t kFewestRows = 8;
// The seven taps sum to 16, so a shift by 4 bits restores the scale of a sample.
constexpr int kTapBits = 4;
constexpr int16_t kRounding = 1 << (kTapBits - 1);

struct Halves {
  I16x8 low, high;
};

// Interleaving puts a[i] beside b[i], so each 16-bit lane gets (a[i] + b[i]) * tap. Passing `own`
// twice with a tap of 4 gives the centre its weight of 8.
PX_INLINE Halves weighted_pair(U8x16 a, U8x16 b, int8_t tap) {
  const I8x16 taps = splat<I8x16>(tap);
  return {mul_add_byte_pairs(zip_low(a, b), taps), mul_add_byte_pairs(zip_high(a, b), taps)};
}

}  // namespace

// `dst` must not overlap a source row, because map_row may compute some columns twice.
void di_7row_pair(SourceRow up3, SourceRow up2, SourceRow up1, SourceRow own, SourceRow down1,
                  SourceRow down2, SourceRow down3, uint8_t* dst, uint16_t threshold, int32_t width) {
  // The comparison with `limit` is signed, so a threshold above 32767 would turn negative without
  // the cap. `detail` stays within 2040 of zero: a larger limit selects the median everywhere, and
  // 0 selects it nowhere.
  const I16x8 limit = splat<I16x8>(static_cast<int16_t>(min<uint16_t>(threshold, INT16_MAX)));
  map_row(dst, width, [=](auto at) {
    const U8x16 above = at(up1), below = at(down1);
    const Halves outer = weighted_pair(at(up3), at(down3), 1), inner = weighted_pair(above, below, 7);
    const Halves field = weighted_pair(at(up2), at(down2), -4), centre = weighted_pair(at(own), at(own), 4);

    // The odd field's own taps are a high-pass filter: where it finds little, what remains is combing.
    const Halves detail{field.low + centre.low, field.high + centre.high};
    const auto scaled = [](I16x8 sum) { return (sum + kRounding) >> kTapBits; };
    const U8x16 filtered =
        pack_u8(scaled(outer.low + inner.low + detail.low), scaled(outer.high + inner.high + detail.high));
    const I8x16 plain = pack_i8(absolute(detail.low) < limit, absolute(detail.high) < limit);
    // The median confines the filtered value to the range between the rows above and below. With
    // 50 in the four rows of the other field, 100 in `own` and 98 in up2 and down2, detail is 800
    // - 784 = 16 and filtered is (800 + 16 + 8) >> 4 = 51. A threshold of 17 then yields 50, one
    // of 16 keeps 51.
    return blend_bytes(plain, median(above, below, filtered), filtered);
  });
}

// At the top and the bottom, a missing row is replaced by the nearest one of its field.

void di_7row_first(SourceRow up1, SourceRow own, SourceRow down1, SourceRow down2, SourceRow down3,
                   uint8_t* dst, uint16_t threshold, int32_t width) {
  // For y = 1, rows -1 and -2 become rows 1 and 0, which keeps the parity that the taps rely on.
  di_7row_pair(up1, own, up1, own, down1, down2, down3, dst, threshold, width);
}

void di_7row_third_last(SourceRow up3, SourceRow up2, SourceRow up1, SourceRow own, SourceRow down1,
                        SourceRow down2, uint8_t* dst, uint16_t threshold, int32_t width) {
  // Only down3 is missing here: at height 8, y is 5 and row 6 stands in for row 8.
  di_7row_pair(up3, up2, up1, own, down1, down2, down1, dst, threshold, width);
}

void di_7row_last(SourceRow up3, SourceRow up2, SourceRow up1, SourceRow own, uint8_t* dst,
                  uint16_t threshold, int32_t width) {
  di_7row_pair(up3, up2, up1, own, up1, own, up1, dst, threshold, width);
}

PxStatus deinterlace_7row_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                             uint16_t threshold, PxSize size) {
  if (const PxStatus status = check_region(size, src, dst)) return status;
  const auto [width, height] = size;
  if (height % 2 != 0 || height < kFewestRows) return PX_ERR_SIZE;

  for (ptrdiff_t y = 1; y < height; y += 2) {
    // `y` is a ptrdiff_t, so the offset is computed in pointer width and not in 32 bits.
    const Rows in{src + y * src_step, src_step};
    const Rows out{dst + y * dst_step, dst_step};
    vec_copy_u8(in[-1], out[-1], width);
    if (y == 1) {
      di_7row_first(in[-1], in[0], in[1], in[2], in[3], out[0], threshold, width);
    } else if (y == height - 1) {
      di_7row_last(in[-3], in[-2], in[-1], in[0], out[0], threshold, width);
    } else if (y == height - 3) {
      di_7row_third_last(in[-3], in[-2], in[-1], in[0], in[1], in[2], out[0], threshold, width);
    } else {
      di_7row_pair(in[-3], in[-2], in[-1], in[0], in[1], in[2], in[3], out[0], threshold, width);
    }
  }
  return PX_OK;
}

}  // namespace px::PX_LEVEL

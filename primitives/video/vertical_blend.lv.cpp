// Deinterlaces by blending each row with the rows above and below it.
#include "video/deinterlace.h"
#include "video/rectangle.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

constexpr int32_t kFewestRows = 3;

// For two spans of equal length: with 40 bytes, starts 39 apart overlap and starts 40 apart do
// not. Subtracting the smaller address keeps the unsigned difference from wrapping.
bool overlaps(const uint8_t* a, const uint8_t* b, uintptr_t bytes) {
  const auto first = reinterpret_cast<uintptr_t>(a), second = reinterpret_cast<uintptr_t>(b);
  return max(first, second) - min(first, second) < bytes;
}

void blend_row(Rows<const uint8_t> src, uint8_t* dst, int32_t width, uint16_t centre_weight) {
  // An odd centre weight leaves the three one short of the full weight.
  const auto side_weight = static_cast<uint16_t>((kFullWeight - centre_weight) / 2);
  // The weights total at most 256, so the sum is at most 256 * 255 = 65280 and fits 16 bits. A
  // centre weight of 101 gives sides of 77, and white becomes 255 * 255 >> 8 = 254.
  const auto formula = [side = splat<U16x8>(side_weight), own = splat<U16x8>(centre_weight)](
                           U16x8 above, U16x8 centre, U16x8 below) {
    return (side * (above + below) + own * centre) >> kWeightBits;
  };
  const auto rule_from = [=](ptrdiff_t x) {
    return [=](auto at) { return in_words(formula, at(src[-1] + x), at(src[0] + x), at(src[1] + x)); };
  };

  // In place, map_row would blend some columns twice: at width 20 its second vector starts at
  // column 4 and would read results in columns 4 to 15.
  if (overlaps(src[-1], dst, width) || overlaps(src[0], dst, width) || overlaps(src[1], dst, width)) {
    // Each byte must see those written before it.
    for (ptrdiff_t x = 0; x < width; ++x) dst[x] = apply_to_sample(rule_from(x));
  } else {
    map_row(dst, width, rule_from(0));
  }
}

}  // namespace

PxStatus deinterlace_vblend_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                               PxSize size, uint32_t centre_weight, PxSliceLayout layout) {
  if (const PxStatus status = check_region(size, src, dst)) return status;
  if (size.height < kFewestRows) return PX_ERR_SIZE;

  const Rows in{src, src_step};
  const Rows out{dst, dst_step};
  const auto copy_row = [&](int32_t y) {
    if (in[y] != out[y]) copy_rect(in, out, {0, y, size.width, 1});
  };
  const bool has_band_above = layout == PX_SLICE_MIDDLE || layout == PX_SLICE_BOTTOM;
  const bool has_band_below = layout == PX_SLICE_MIDDLE || layout == PX_SLICE_TOP;
  // The cap precedes the narrowing, or 65536 would become 0. It also keeps the side weight from
  // going negative.
  const auto weight = static_cast<uint16_t>(min<uint32_t>(centre_weight, kFullWeight));

  if (!has_band_above) copy_row(0);
  // With a band above, the loop starts at row -1, so source rows -2 and -1 must be readable and
  // destination row -1 writable. That row is the last of the slice above, which leaves it
  // unwritten: of two adjoining 8-row slices, the top one writes rows 0 to 6 and the bottom one
  // adds row 7.
  for (int32_t y = has_band_above ? -1 : 1; y < size.height - 1; ++y) {
    blend_row(rows_from(in, 0, y), out[y], size.width, weight);
  }
  if (!has_band_below) copy_row(size.height - 1);
  return PX_OK;
}

}  // namespace px::PX_LEVEL

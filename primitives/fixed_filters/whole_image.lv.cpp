// The 16-bit whole-region filters. Each takes a row in strips short enough for their column sums to stay on
// the stack.
#include "fixed_filters/whole_image.h"

#include "fixed_filters/formulas.h"
#include "fixed_filters/row_forms.h"

namespace px::PX_LEVEL {
namespace {

// This must stay a multiple of 4, so that each strip of four-element pixels starts on a pixel and
// the fourth elements keep their place. Three-element pixels may be split between strips, since
// taps are counted in elements.
constexpr int kStripElements = 512;
// Room for two pixels of four elements on either side, the margins of a five-tap mask.
constexpr int kWidestMargins = 4 * kElementDistance<kC4>;
using StripBuffer = uint32_t[kStripElements + kWidestMargins];

struct Region {
  Rows<const uint16_t> src;
  Rows<uint16_t> dst;
  PxSize size;
};

// `count` destination elements, and the `columns` source elements under their masks from the top row on.
struct Strip {
  const uint16_t* top;
  uint16_t* dst;
  int32_t count, columns;
};

// Strips share nothing: neighbours read overlapping source columns and sum them anew. A row of 300
// three-channel pixels has 900 elements, so with radius 1 it makes strips of 512 and 388 elements
// over 518 and 394 columns. A width or height of zero or less runs no iteration, which is what
// leaves an empty region alone.
template <FixLayout Layout, int Radius, class Filter>
PX_INLINE void for_each_strip(const Region& region, Filter filter) {
  constexpr int kMargin = Radius * kElementDistance<Layout>;
  // Widened before multiplying, since the elements of a row can exceed 32 bits even where the
  // width does not.
  const int64_t row_elements = int64_t{region.size.width} * kElementDistance<Layout>;
  for (int32_t y = 0; y < region.size.height; ++y) {
    for (int64_t at = 0; at < row_elements; at += kStripElements) {
      const auto count = static_cast<int32_t>(min<int64_t>(row_elements - at, kStripElements));
      filter(Strip{region.src[y - Radius] + at - kMargin, region.dst[y] + at, count, count + 2 * kMargin});
    }
  }
}

// Works down the columns into sums, then across them. The same taps serve both ways and their
// number gives the radius, so it must be odd: five taps make radius 2. sums[0] belongs to the
// column one margin left of the strip's first destination element.
template <FixLayout Layout, int... Tap, class Down, class Across>
PX_INLINE void filter_separable(const Region& region, Taps<Tap...> taps, Down down, Across across) {
  for_each_strip<Layout, sizeof...(Tap) / 2>(region, [&](const Strip& strip) {
    StripBuffer sums;
    column_pass<uint16_t, padding::kWholeImageStrips>(strip.top, sums, strip.columns, region.src.step, taps,
                                                      down);
    row_output<uint16_t, Layout>(sums, strip.dst, strip.count, taps, across);
  });
}

// Rounds once, after the whole sum. The divisors used here, 9, 25 and 571, are odd, so no sum lies
// exactly halfway between two results.
template <uint32_t Divisor>
constexpr auto integer_mean = [](auto... terms) { return divide_rounded<Divisor>((... + terms)); };

}  // namespace

template <FixLayout Layout>
void fix_gauss3x3_u16(const uint16_t* src, int32_t src_step, uint16_t* dst, int32_t dst_step, int32_t width,
                      int32_t height) {
  filter_separable<Layout>({{src, src_step}, {dst, dst_step}, {width, height}}, kThreeTaps, sum_121,
                           gauss3x3_of_columns);
}
FIX_INSTANTIATE_LAYOUTS(fix_gauss3x3_u16);

// The mask's columns are the same as its rows, so here the profiles run down the image.
template <FixLayout Layout>
void fix_gauss5x5_u16(const uint16_t* src, int32_t src_step, uint16_t* dst, int32_t dst_step, int32_t width,
                      int32_t height) {
  // Must equal the sum of all 25 weights of the mask, or flat areas would change value. The
  // largest sum, 571 * 65535 = 37420485, fits 32 bits.
  constexpr uint32_t kTotalWeight = 571;
  for_each_strip<Layout, 2>({{src, src_step}, {dst, dst_step}, {width, height}}, [src_step](
                                                                                     const Strip& strip) {
    StripBuffer outer, inner, centre;
    profile_pass<uint16_t, padding::kWholeImageStrips>(strip.top, src_step, {outer, inner, centre},
                                                       strip.columns, gauss_profiles);
    constexpr int kPixel = kElementDistance<Layout>;
    // The five columns of the mask start one pixel apart in the buffers: for three channels at
    // elements 0, 3, 6, 9 and 12. Outer and inner profiles are each used twice, as the mask is
    // symmetric.
    row_combine<uint16_t, Layout>(strip.dst, strip.count, integer_mean<kTotalWeight>, outer, inner + kPixel,
                                  centre + 2 * kPixel, inner + 3 * kPixel, outer + 4 * kPixel);
  });
}
FIX_INSTANTIATE_LAYOUTS(fix_gauss5x5_u16);

template <FixLayout Layout>
void fix_box3x3_u16(const uint16_t* src, int32_t src_step, uint16_t* dst, int32_t dst_step, int32_t width,
                    int32_t height) {
  filter_separable<Layout>({{src, src_step}, {dst, dst_step}, {width, height}}, kThreeTaps, sum_in_order,
                           integer_mean<9>);
}
PX_INSTANTIATE(fix_box3x3_u16<kC1>);
PX_INSTANTIATE(fix_box3x3_u16<kC3>);

// Pixel by pixel, since a wider load or store would touch the fourth elements.
void fix_box3x3_u16c3in4(const uint16_t* src, int32_t src_step, uint16_t* dst, int32_t dst_step,
                         int32_t width, int32_t height) {
  // Needed here because each row loads columns -1 and 0 before the loop looks at the width.
  if (is_empty({width, height})) return;
  constexpr ptrdiff_t kPixel = kElementDistance<kC3in4>;
  for (int32_t y = 0; y < height; ++y) {
    const auto pixel = [&](int32_t row, ptrdiff_t x) {
      const uint16_t* const at = Rows{src, src_step}[row] + x * kPixel;
      // Widened because nine samples can add up to 589815, too much for 16 bits.
      return widen_low(U16x8{load<uint16_t>(at), load<uint16_t>(at + 1), load<uint16_t>(at + 2)});
    };
    const auto column = [&](ptrdiff_t x) { return pixel(y - 1, x) + pixel(y, x) + pixel(y + 1, x); };
    // Two column sums carry over from pixel to pixel, so each step loads only the three pixels of
    // the column on the right.
    U32x4 left = column(-1), centre = column(0);
    for (ptrdiff_t x = 0; x < width; ++x) {
      const U32x4 right = column(x + 1);
      const auto mean = as<I32x4>(integer_mean<9>(left, centre, right));
      // Only six bytes are stored, which keeps the fourth element out of the write.
      store_partial(Rows{dst, dst_step}[y] + x * kPixel, pack_u16(mean, mean), 3 * sizeof(uint16_t));
      left = centre;
      centre = right;
    }
  }
}

template <FixLayout Layout>
void fix_box5x5_u16(const uint16_t* src, int32_t src_step, uint16_t* dst, int32_t dst_step, int32_t width,
                    int32_t height) {
  filter_separable<Layout>(
      {{src, src_step}, {dst, dst_step}, {width, height}}, kFiveTaps, sum_in_order, [](auto... columns) {
        // The sum is at most 25 * 65535 = 1638375, which a float holds exactly, so only the
        // scaling and the conversion round. A sum of 36 gives 1 by the integer division, but 2 by
        // the float path when the caller's mode rounds up.
        return Layout == kC3 ? integer_mean<25>(columns...) : scale_as_float((... + columns), kTwentyFifth);
      });
}
FIX_INSTANTIATE_WITHOUT_C4(fix_box5x5_u16);

}  // namespace px::PX_LEVEL

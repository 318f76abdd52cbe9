// The motion-adaptive deinterlacer. Where little moves, a rebuilt pixel keeps its own value, bounded by the
// pixels above and below; where much moves, it is interpolated from them.
#include "core/vec.h"
#include "video/deinterlace.h"
#include "video/line_kernels.h"

namespace px::PX_LEVEL {
namespace {

// The state's table in a form that needs no look-up. Both limits must lie in 0..255.
class MotionMixer {
 public:
  // `lower_limit` indexes the table here, so it must be in range before a mixer is built. The
  // weight there and the slope are enough to rebuild the whole ramp.
  explicit MotionMixer(const DiMotionState& state)
      : lower_(splat<U8x16>(static_cast<uint8_t>(state.lower_limit))),
        upper_(splat<U8x16>(static_cast<uint8_t>(state.upper_limit))),
        first_weight_(splat<U16x8>(state.table[state.lower_limit])),
        slope_(splat<U16x8>(static_cast<uint16_t>(state.slope))) {}

  U8x16 mix(U8x16 motion, U8x16 spatial, U8x16 still) const {
    // Between the limits the weight lies in 0..256, so arithmetic modulo 2^16 is exact for any slope.
    const auto on_ramp = [this](U16x8 past_lower, U16x8 moving, U16x8 resting) {
      // With a lower limit of 10, a weight of 4 there and a slope of 26, motion 15 gives 4 + 26 *
      // 5 = 134. Spatial 100 and still 50 then mix to (100 * 134 + 50 * 122) >> 8 = 76. The sum is
      // at most 255 * 256, which fits 16 bits.
      const U16x8 weight = first_weight_ + slope_ * past_lower;
      return (moving * weight + resting * (kFullWeight - weight)) >> kWeightBits;
    };
    // Below the lower limit this subtraction wraps around; the blend that follows discards those
    // samples.
    const U8x16 mixed = in_words(on_ramp, motion - lower_, spatial, still);
    return blend_bytes(motion <= upper_, blend_bytes(motion >= lower_, mixed, still), spatial);
  }

 private:
  U8x16 lower_, upper_;
  U16x8 first_weight_, slope_;
};

// The three frames, each from the row being rebuilt.
struct Neighbourhood {
  Rows<const uint8_t> previous, current, next;
  // The row at the same height in the one frame that the row's own pixels are compared with.
  const uint8_t* reference;
};

// Reads the rows above and below, so it must not be given the first or last row of the plane.
void mix_row(Neighbourhood rows, bool near_line_above, MotionMixer mixer, uint8_t* dst, int32_t width) {
  const auto rebuild = [=](auto at, ptrdiff_t x, U8x16 spatial) {
    const auto change = [&](int dy) {
      const U8x16 now = at(rows.current[dy] + x);
      return average(abs_difference(at(rows.previous[dy] + x), now),
                     abs_difference(at(rows.next[dy] + x), now));
    };
    const U8x16 own = at(rows.current[0] + x);
    // The larger signal wins: changes of 6 above and 0 below average to 3, but an own difference
    // of 20 makes the motion 20.
    const U8x16 motion = max(average(change(-1), change(1)), abs_difference(own, at(rows.reference + x)));
    return mixer.mix(motion, spatial, median(at(rows.current[-1] + x), own, at(rows.current[1] + x)));
  };
  const uint8_t *above = rows.current[-1], *below = rows.current[1];
  map_row(dst + 1, width - 2,
          [=](auto at) { return rebuild(at, 1, edge_directed_average(at, above + 1, below + 1)); });

  const uint8_t* near_line = near_line_above ? above : below;
  // Visits only the two outer columns, which have no complete diagonals and take the near line as
  // their spatial value. A width of 1 would never advance.
  for (ptrdiff_t x = 0; x < width; x += width - 1) {
    dst[x] = apply_to_sample([=](auto at) { return rebuild(at, x, at(near_line + x)); });
  }
}

}  // namespace

PxStatus deinterlace_motion_run_u8(const DnFramePlanes* frames, int32_t src_step, uint8_t* dst,
                                   int32_t dst_step, PxSize size, int32_t top_first, int32_t field,
                                   int32_t copy_kept, const DiMotionState* state) {
  if (!frames || !dst || !frames->previous || !frames->current || !frames->next || !state || !state->table)
    return PX_ERR_NULL_PTR;
  if (min(size.width, size.height) < kSmallestDeinterlacedSide || (field != 0 && field != 1))
    return PX_ERR_SIZE;

  const bool keeps_even = field == 0;
  // `top_first` is compared as a number, so it has to be 0 or 1: any other value selects the next
  // frame for both fields.
  const uint8_t* reference = top_first == field ? frames->previous : frames->next;
  for (ptrdiff_t y = 0; y < size.height; ++y) {
    const ptrdiff_t row = y * src_step;
    const Rows current{frames->current + row, src_step};
    uint8_t* out = dst + y * dst_step;
    if (y % 2 == field) {
      if (copy_kept) vec_copy_u8(current[0], out, size.width);
    } else if (y == 0 || y == size.height - 1) {
      vec_copy_u8(current[0], out, size.width);
    } else if (state->upper_limit < 0) {
      // If the even rows are kept, the near line is the one above and its partner the one below;
      // otherwise the two change places.
      const int near_line = keeps_even ? -1 : 1;
      interpolate_line(current[near_line], current[-near_line], keeps_even, out, size.width);
    } else if (state->lower_limit >= DiMotionState::kMotionValues) {
      // This test and the one before it take out the limits that MotionMixer cannot hold. Two
      // equal thresholds of 0 give an upper limit of -1, so all motion interpolates; two of 300
      // give a lower limit of 300, so none does.
      median_line(current[-1], current[0], current[1], out, size.width);
    } else {
      mix_row({{frames->previous + row, src_step}, current, {frames->next + row, src_step}, reference + row},
              keeps_even, MotionMixer(*state), out, size.width);
    }
  }
  return PX_OK;
}

}  // namespace px::PX_LEVEL

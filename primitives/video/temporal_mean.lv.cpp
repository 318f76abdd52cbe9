// The temporal mean denoiser: the mean of a window of the current frame and of the similar samples in the
// frames before and after it.
#include "video/temporal_mean.h"

#include "video/rectangle.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

// Beyond this count a rounded reciprocal can carry a mean of white to 256.
constexpr int64_t kLargestCountByReciprocal = 552;

// Views of the caller's buffers, which it does not own. All coordinates count from the image's
// origin, not the rectangle's, and `reciprocals` must reach the largest count that a mean can
// have.
struct Job {
  Rows<const uint8_t> previous, current, next;
  Rows<uint8_t> dst;
  PxSize image;
  int32_t threshold;
  const uint16_t* reciprocals;
};

Job make_job(const DnFramePlanes& planes, int32_t src_step, Rows<uint8_t> dst, PxSize image,
             int32_t threshold, const uint16_t* reciprocals) {
  return {{planes.previous, src_step},
          {planes.current, src_step},
          {planes.next, src_step},
          dst,
          image,
          threshold,
          reciprocals};
}

// A mode is two flags: whether the previous and the next frame give their window, or only its centre.
bool is_known(PxTemporalMeanMode mode) { return mode >= PX_TMEAN_COLOCATED && mode <= PX_TMEAN_BOTH_WINDOWS; }

// Calls `filter_row(x, y, count)` for the rectangle, except for its sides on the border, which are copied.
template <class FilterRow>
void filter_rect(const Job& job, PxRect rect, FilterRow filter_row) {
  // For a rectangle {0, 10, 20, 5} in a 64 x 48 image only the left side is on the border: column
  // 0 is copied and {1, 10, 19, 5} is filtered. Every filtered pixel therefore has all eight
  // neighbours in the image, which mean_row_3x3 needs because it does not clip.
  const PxBorderMask sides = border_sides(rect, job.image);
  const PxRect inner = without_sides(rect, sides);
  // In an image one pixel wide or high, an inner extent is -1. This loop then does nothing, or
  // `filter_row` gets a negative count and must accept it. `dst` must be separate from the frames,
  // since later pixels still read the neighbours of those already written.
  for (int32_t y = 0; y < inner.height; ++y) filter_row(inner.x, inner.y + y, inner.width);
  copy_sides(job.current, job.dst, rect, sides);
}

// ---- Any radii ----

struct Tally {
  int64_t sum = 0;
  int64_t count = 0;
};

// The comparison is strict: a threshold of 0 or less admits nothing, while INT32_MAX admits the
// whole window, which is how the current frame is summed.
Tally tally_similar(Rows<const uint8_t> plane, PxRect window, int centre, int32_t threshold) {
  Tally tally;
  for (int32_t y = 0; y < window.height; ++y) {
    const uint8_t* row = plane[window.y + y] + window.x;
    for (int32_t x = 0; x < window.width; ++x) {
      const bool joins = __builtin_abs(row[x] - centre) < threshold;
      tally.sum += joins ? row[x] : 0;
      tally.count += joins;
    }
  }
  return tally;
}

uint8_t window_mean(const Job& job, int32_t x, int32_t y, PxSize radii, PxTemporalMeanMode mode) {
  // The window is clipped to the image, so the count varies: with a horizontal radius of 3, x = 1
  // in a wide image gives 1 + 1 + 3 = 5 columns.
  const int32_t left = min(radii.width, x), right = min(radii.width, job.image.width - 1 - x);
  const int32_t up = min(radii.height, y), down = min(radii.height, job.image.height - 1 - y);
  const PxRect window{x - left, y - up, left + 1 + right, up + 1 + down};
  const int centre = job.current[y][x];

  Tally all = tally_similar(job.current, window, centre, INT32_MAX);
  Tally before = tally_similar(job.previous, window, centre, job.threshold);
  Tally after = tally_similar(job.next, window, centre, job.threshold);
  // One similar sample in either frame lets both contribute. With counts of 4 and 0 and only the
  // previous window selected, the previous frame adds its 4 samples and the next frame its centre,
  // although that centre was not similar. With no similar sample at all, the current window stands
  // alone.
  if (before.count + after.count > 0) {
    if (!(mode & PX_TMEAN_PREV_WINDOW)) before = {job.previous[y][x], 1};
    if (!(mode & PX_TMEAN_NEXT_WINDOW)) after = {job.next[y][x], 1};
    all = {all.sum + before.sum + after.sum, all.count + before.count + after.count};
  }
  // For 553 white samples the reciprocal is 119, and 553 * 255 * 119 >> 16 is 256, which the cast
  // would turn into 0. Larger counts are divided exactly instead.
  if (all.count > kLargestCountByReciprocal) return static_cast<uint8_t>(all.sum / all.count);
  // Some reciprocals are rounded down, so that a flat area loses 1.
  return static_cast<uint8_t>(all.sum * job.reciprocals[all.count] >> 16);
}

// ---- Radii of 1 ----

template <PxTemporalMeanMode Mode>
void mean_row_3x3(const Job& job, int32_t x, int32_t y, int32_t count) {
  constexpr int kWindowSamples = 9;
  const auto previous = rows_from(job.previous, x, y), next = rows_from(job.next, x, y);
  const auto current = rows_from(job.current, x, y);
  const bool any_can_join = job.threshold > 0;
  // SimilarSamples accepts differences up to and including its tolerance, so `< threshold` becomes
  // `<= threshold - 1`: 10 gives 9, and 256 or more gives 255, which accepts everything. A
  // threshold of 0 would still accept equal samples, hence `any_can_join`.
  const U8x16 tolerance = splat<U8x16>(static_cast<uint8_t>(clamp(job.threshold, 1, UINT8_MAX + 1) - 1));
  // The current window always supplies 9 samples, so the table starts there and is indexed by the
  // 0 to 18 that join. Its last entry is for 27, the last one in a state made for radii of 1.
  const WordTable<2 * kWindowSamples + 1> reciprocals(job.reciprocals + kWindowSamples);

  map_row(job.dst[y] + x, count, [=](auto at) {
    SampleSum sum;
    U8x16 joined{};
    for_each_in_square([&](int dy, int dx) { sum += at(current[dy] + dx); });
    if (any_can_join) {
      SimilarSamples before(at(current[0]), tolerance), after = before;
      for_each_in_square([&](int dy, int dx) {
        before.offer(at(previous[dy] + dx));
        after.offer(at(next[dy] + dx));
      });
      // The samples of a window that does not join still decide whether the centres do.
      const auto gate = as<U8x16>((before.count() | after.count()) != 0);
      // A similar sample sets the gate to 255 in its lane, which passes the centre through the
      // mask and, being -1 modulo 256, raises `joined` by 1. A whole window needs no gate, because
      // its sum and count are already 0 where nothing is similar.
      const auto join = [&](bool whole_window, const SimilarSamples& window, U8x16 centre) {
        if (whole_window) {
          sum += window.sum;
          joined += window.count();
        } else {
          sum += centre & gate;
          joined -= gate;
        }
      };
      join(Mode & PX_TMEAN_PREV_WINDOW, before, at(previous[0]));
      join(Mode & PX_TMEAN_NEXT_WINDOW, after, at(next[0]));
    }
    // The high half of the product is the same `>> 16` as in window_mean: nine samples of 100 give
    // 900 * 7282 >> 16 = 100. Totals reach at most 27 * 255 = 6885, so they fit 16 bits.
    const auto mean = [](U16x8 total, U16x8 reciprocal) { return mul_high(total, reciprocal); };
    return in_words(mean, sum, reciprocals[joined]);
  });
}

}  // namespace

PxStatus dn_temporal_mean_3x3_fast(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                   int32_t dst_step, PxSize src_size, const PxRect* roi, int32_t threshold,
                                   PxTemporalMeanMode mode, const uint16_t* reciprocals) {
  // The entries must stand in the order of the modes' values, and is_known must pass before the
  // table is indexed.
  static constexpr decltype(&mean_row_3x3<0>) kRowByMode[] = {
      mean_row_3x3<PX_TMEAN_COLOCATED>, mean_row_3x3<PX_TMEAN_PREV_WINDOW>,
      mean_row_3x3<PX_TMEAN_NEXT_WINDOW>, mean_row_3x3<PX_TMEAN_BOTH_WINDOWS>};
  if (!is_known(mode)) return PX_WARN_NO_OPERATION;
  const Job job = make_job(*planes, src_step, {dst, dst_step}, src_size, threshold, reciprocals);
  filter_rect(job, *roi, [&](int32_t x, int32_t y, int32_t count) { kRowByMode[mode](job, x, y, count); });
  return PX_OK;
}

PxStatus denoise_temporal_mean_run_u8(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                      int32_t dst_step, PxSize src_size, const PxRect* roi, PxSize radii,
                                      int32_t threshold, PxTemporalMeanMode mode,
                                      const DnTemporalMeanState* state) {
  // These two come first because the next check reads through both pointers.
  if (!planes || !state) return PX_ERR_NULL_PTR;
  if (const PxStatus status =
          check_region(radii, dst, roi, planes->previous, planes->current, planes->next, state->reciprocals))
    return status;
  // The state's table was sized for its own radii, so larger ones could index past its end.
  if (!lies_inside(*roi, src_size) || radii.width != state->rx || radii.height != state->ry ||
      roi->width != state->width || roi->height != state->height)
    return PX_ERR_SIZE;

  if (radii.width == 1 && radii.height == 1) {
    return dn_temporal_mean_3x3_fast(planes, src_step, dst, dst_step, src_size, roi, threshold, mode,
                                     state->reciprocals);
  }
  if (!is_known(mode)) return PX_WARN_NO_OPERATION;
  const Job job = make_job(*planes, src_step, {dst, dst_step}, src_size, threshold, state->reciprocals);
  filter_rect(job, *roi, [&](int32_t left, int32_t y, int32_t count) {
    for (int32_t x = left; x < left + count; ++x) job.dst[y][x] = window_mean(job, x, y, radii, mode);
  });
  return PX_OK;
}

}  // namespace px::PX_LEVEL

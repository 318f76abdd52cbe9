/*
 * Compares a three-frame temporal mean with a per-pixel model over random rectangles, radii,
 * thresholds and modes. The model reads windows from the whole image, while expect_means builds a
 * state for the rectangle, runs it at each level and frees it. Separate tests cover large bright
 * windows and an init that runs out of memory.
 */
#include "support/allocations.h"
#include "video/clip.h"

namespace px::test {
namespace {

int mean_at(const Clip& clip, int x, int y, PxSize radii, int threshold, int mode) {
  const auto [width, height] = clip.current.size();
  const int centre = clip.current.at(x, y);
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return centre;

  int sum = 0, count = 0, similar = 0;
  int joining_sum = 0, joining_count = 0;
  for (int v = std::max(y - radii.height, 0); v <= std::min(y + radii.height, height - 1); ++v) {
    for (int u = std::max(x - radii.width, 0); u <= std::min(x + radii.width, width - 1); ++u) {
      sum += clip.current.at(u, v);
      ++count;
      // The low bit of mode is for the previous frame and the next bit for the next one. A set bit
      // lets in each close sample of that frame's window, a clear bit just the sample at (x, y),
      // close or not.
      for (const auto& [frame, whole] : {std::pair{&clip.previous, mode % 2}, {&clip.next, mode / 2}}) {
        const bool close = std::abs(frame->at(u, v) - centre) < threshold;
        similar += close;
        if (whole ? !close : u != x || v != y) continue;
        joining_sum += frame->at(u, v);
        ++joining_count;
      }
    }
  }
  // Other frames join only if at least one sample in either window was close to the centre, even
  // in a frame that adds a single sample. At threshold 0 nothing is close, so the current frame is
  // averaged alone.
  if (similar > 0) {
    sum += joining_sum;
    count += joining_count;
  }
  // Up to 552 samples a rounded 16-bit reciprocal is used, larger counts divide exactly. Eleven
  // white samples give 2805 * 5958 >> 16 = 255.
  return count > 552 ? sum / count : sum * static_cast<int>(std::floor(65535.0 / count + 0.5)) >> 16;
}

void expect_means(const Clip& clip, PxRect roi, PxSize radii, int threshold, int mode, Random& random) {
  DnTemporalMeanState* state = nullptr;
  // The state is sized by the rectangle, not by the image.
  ASSERT_EQ(px_denoise_temporal_mean_init_u8(&state, {roi.width, roi.height}, radii), PX_OK);
  expect_at_each_level(
      clip.current.size(), random,
      [&](int x, int y) {
        return contains(roi, x, y) ? mean_at(clip, x, y, radii, threshold, mode) : kUntouched;
      },
      [&](Plane& dst) {
        return px_denoise_temporal_mean_run_u8(&clip.planes, clip.step, dst.data(), dst.step(), dst.size(),
                                               &roi, radii, threshold, mode, state);
      });
  px_denoise_temporal_mean_free_u8(state);
}

TEST(TemporalMean, AveragesTheWindowsThatTheModeNames) {
  Random random;
  for (int round = 0; round < 240 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    const PxSize radii = round % 3 ? PxSize{1, 1} : PxSize{random.between(1, 3), random.between(1, 2)};
    // The rectangle is kept at least as wide and as high as the radii.
    const int width = round == 1 ? 1409 : std::max(radii.width, random.one_of({1, 2, 9, 16, 17, 35}));
    const PxRect roi{random.between(0, 2), random.between(0, 2), width, random.between(radii.height, 5)};
    const Clip clip({roi.x + roi.width + random.between(0, 2), roi.y + roi.height + random.between(0, 2)},
                    random, random.one_of({6, 255}));
    expect_means(clip, roi, radii, random.one_of({INT32_MIN, 0, 1, 2, 6, 40, 255, 256, 65536}), round % 4,
                 random);
  }
}

TEST(TemporalMean, LargeWindowsOfWhiteDoNotWrap) {
  Random random;
  Clip clip({19, 19}, Layout{});
  for (Plane* frame : {&clip.previous, &clip.current, &clip.next}) frame->fill([](int, int) { return 255; });
  // Three windows of 17 x 17 hold 867 samples, and 867 * 255 = 221085 no longer fits in 16 bits.
  // The model is checked first, so that a wrap of its own cannot pass as the expected value.
  ASSERT_EQ(mean_at(clip, 9, 9, {8, 8}, 1, PX_TMEAN_BOTH_WINDOWS), 255);
  expect_means(clip, {0, 0, 19, 19}, {8, 8}, 1, PX_TMEAN_BOTH_WINDOWS, random);
}

TEST(TemporalMean, AFailedInitLeavesWhatFreeCanRelease) {
  const auto init_and_free = [](PxSize radii) {
    DnTemporalMeanState* state = nullptr;
    const PxStatus status = px_denoise_temporal_mean_init_u8(&state, radii, radii);
    // Free is called whatever init returned, so a failed init must leave a pointer that free
    // accepts.
    px_denoise_temporal_mean_free_u8(state);
    return status;
  };
  for_each_level([&] { EXPECT_EQ(fail_each_allocation([&] { return init_and_free({1, 1}); }), 2); });
  const AllocationWatch leaks;
  // At INT32_MAX the window width 2 * radius + 1 exceeds a signed 32-bit integer, and this too
  // must be reported as lack of memory.
  for (const int radius : {9460, 18919, INT32_MAX}) EXPECT_EQ(init_and_free({radius, 1}), PX_ERR_NO_MEMORY);
}

}  // namespace
}  // namespace px::test

/*
 * Tests a motion-adaptive deinterlacer from its state up to its pixels. Init turns two thresholds
 * and two weights into a clamped line stored as a table, and the run uses that table to mix an
 * edge-directed interpolation with a vertical median. The first two tests cover the table and the
 * state's lifetime. The later ones compare whole frames and the line kernels with per-pixel
 * models, which share the interpolation helper. A state from make_state has to be freed by the
 * test that asked for it.
 */
#include "support/allocations.h"
#include "video/clip.h"
#include "video/deinterlace.h"

namespace px::test {
namespace {

struct Settings {
  int32_t thresholds[2];
  double weights[2];
};

// Settings come by value because init writes the ordered and clamped weights back into the arrays
// it is given. The caller's copy stays as it was.
DiMotionState* make_state(Settings settings) {
  DiMotionState* state = nullptr;
  EXPECT_EQ(px_deinterlace_motion_init_u8({3, 3}, settings.thresholds, settings.weights, &state), PX_OK);
  return state;
}

TEST(MotionDeinterlace, InitBuildsTheRamp) {
  // The line runs through both points, scaled by 256: thresholds 10 and 40 with weights 0 and 1
  // give a slope of 256 / 30, rounded to 9, and an intercept of -85. Thresholds and weights are
  // each put in ascending order, so {40, 10} gives the same line. In these cases lower is the
  // first m where the line is above 0 and upper the last where it is at most 256, here 10 and 37.
  const struct {
    Settings settings;
    int32_t slope, intercept, upper, lower;
  } cases[] = {
      {{{10, 40}, {0, 1}}, 9, -85, 37, 10},
      {{{40, 10}, {0, 1}}, 9, -85, 37, 10},
      {{{10, 20}, {0.75, 0.25}}, 13, -64, 24, 5},
      {{{200, 201}, {0, 1}}, 163, 256 - 32767, 201, 200},
      {{{126, 127}, {0, 1.01}}, 258, 256 - 32767, 127, 127},
      {{{10, 40}, {0.3, 0.3}}, 0, 77, 255, 0},
      {{{10, 40}, {1.5, 1.7}}, 0, 256, 255, 0},
      {{{400, 500}, {0, 1}}, 0, 0, 255, 256},
      {{{0, 10}, {-137, -127}}, 256, -35072, 138, 138},   // Turning this line would leave it no slope,
      {{{-10, 0}, {-140, -130}}, 256, -33280, 131, 131},  // and this one has no point to turn about.
      {{{INT32_MIN, INT32_MAX}, {0, 1}}, 0, 128, 255, 0},
  };
  for (auto [settings, slope, intercept, upper, lower] : cases) {
    SCOPED_TRACE(testing::Message() << settings.thresholds[0] << ", " << settings.thresholds[1]);
    DiMotionState* state = make_state(settings);
    EXPECT_EQ(std::tie(state->slope, state->intercept, state->upper_limit, state->lower_limit),
              std::tie(slope, intercept, upper, lower));
    for (int m = 0; m < 256; ++m) {
      ASSERT_EQ(state->table[m], std::clamp(intercept + slope * m, 0, 256));
      // The second half holds the complement, so the two weights for any m add up to 256.
      ASSERT_EQ(state->table[256 + m], 256 - state->table[m]);
    }
    px_deinterlace_motion_free_u8(state);
  }
}

TEST(MotionDeinterlace, StateLifecycle) {
  // The weights are out of order and out of range. Init must swap them and clamp them to -32768
  // and 32767, which the checks after the loop read back from this array.
  Settings settings{{9, 9}, {INFINITY, -1e9}};
  DiMotionState* state = nullptr;
  const auto init = [&] {
    return px_deinterlace_motion_init_u8({3, 3}, settings.thresholds, settings.weights, &state);
  };
  for_each_level([&] {
    const auto init_and_free = [&] {
      const PxStatus status = init();
      // A failed init has to leave null in state, which may still hold the pointer freed by an
      // earlier run.
      EXPECT_EQ(px_deinterlace_motion_free_u8(state), status == PX_OK ? PX_OK : PX_ERR_NULL_PTR);
      return status;
    };
    EXPECT_EQ(fail_each_allocation(init_and_free), 2);
  });
  EXPECT_EQ(settings.weights[0], -32768);
  EXPECT_EQ(settings.weights[1], 32767);

  ASSERT_EQ(init(), PX_OK);
  // Equal thresholds make a step: 0 below 9 and 256 from 9 on.
  EXPECT_EQ(state->table[8], 0);
  EXPECT_EQ(state->table[9], 256);
  // The copy lives on the stack, so free must check the tag before it releases anything. The
  // original is then still whole and is freed normally.
  DiMotionState untagged = *state;
  untagged.tag = 0;
  EXPECT_EQ(px_deinterlace_motion_free_u8(&untagged), PX_ERR_BAD_STATE);
  EXPECT_EQ(px_deinterlace_motion_free_u8(state), PX_OK);

  settings.weights[1] = NAN;
  EXPECT_EQ(init(), PX_ERR_SIZE);
}

// Picks the direction in which the lines above and below agree best and averages along it. With
// 10, 20, 90 above and 90, 40, 50 below, the diagonal pair 90 and 90 wins and gives 90, where the
// vertical pair would give 30.
int interpolated(const Plane& plane, int x, int upper, int lower, int near_line) {
  // The outer columns lack a diagonal partner, so they copy the line named by the caller.
  if (x == 0 || x == plane.size().width - 1) return plane.at(x, near_line);
  const auto gap = [&](int dx) { return std::abs(plane.at(x + dx, upper) - plane.at(x - dx, lower)); };
  // Ties matter here: the vertical pair wins a tie with the better diagonal, and dx = 1 wins when
  // both diagonals are equal and beat the vertical.
  const int dx = gap(-1) < gap(1) && gap(-1) < gap(0) ? -1 : gap(1) < gap(0) ? 1 : 0;
  return rounded_mean(plane.at(x + dx, upper), plane.at(x - dx, lower));
}

TEST(MotionDeinterlace, MixesInterpolationAndMedianByTheTable) {
  const Settings kSettings[] = {{{10, 40}, {0, 1}},
                                {{2, 60}, {0.3, 0.4}},
                                {{126, 127}, {0, 1.01}},
                                {{10, 10}, {}},
                                {{0, 0}, {}},
                                {{INT32_MIN, INT32_MIN}, {}},
                                {{300, 300}, {}},
                                {{10, 40}, {0.3, 0.3}},
                                {{0, 10}, {-137, -127}},
                                {{20, 21}, {-32768, 32767}},
                                {{-1, 0}, {-32768, -900}}};
  Random random;
  for (int round = 0; round < 220 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    // The state is initialised for 3 x 3 yet used with other sizes below, so it must not depend on
    // the frame size.
    DiMotionState* state = make_state(kSettings[round % std::size(kSettings)]);
    const PxSize size{random.one_of({3, 9, 17, 18, 19, 50}), random.between(3, 8)};
    const int field = random.between(0, 1), top_first = random.between(0, 2), copy = random.between(0, 1);
    const Clip clip(size, random, random.one_of({4, 30, 255}));
    // A top_first of 2 matches neither field, so it selects the next frame.
    const Plane &now = clip.current, &reference = top_first == field ? clip.previous : clip.next;
    const auto expected = [&](int x, int y) -> int {
      if (y % 2 == field) return copy ? now.at(x, y) : kUntouched;
      if (y == 0 || y == size.height - 1) return now.at(x, y);
      const auto gap = [&](const Plane& other, int row) {
        return std::abs(other.at(x, row) - now.at(x, row));
      };
      const auto change = [&](int row) { return rounded_mean(gap(clip.previous, row), gap(clip.next, row)); };
      // Motion is the larger of the change on the two neighbouring lines and the change on this
      // line against the reference. It stays within 0 to 255 and so indexes the first half of the
      // table.
      const int weight =
          state->table[std::max(rounded_mean(change(y - 1), change(y + 1)), gap(reference, y))];
      // The table value is the interpolation's share, and the division truncates. At a weight of
      // 95, an interpolated 100 and a median of 60 give (9500 + 9660) / 256 = 74.
      return (interpolated(now, x, y - 1, y + 1, field ? y + 1 : y - 1) * weight +
              median_of({now.at(x, y - 1), now.at(x, y), now.at(x, y + 1)}) * (256 - weight)) /
             256;
    };
    expect_at_each_level(size, random, expected, [&](Plane& dst) {
      return px_deinterlace_motion_run_u8(&clip.planes, clip.step, dst.data(), dst.step(), size, top_first,
                                          field, copy, state);
    });
    px_deinterlace_motion_free_u8(state);
  }
}

TEST(LineKernels, InterpolateTowardEitherPartnerAndTakeMedians) {
  Random random;
  for (const int width : {1, 2, 3, 18, 33}) {
    const Clip clip({width, 4}, random, 3);
    const Plane& src = clip.current;
    for (const int below : {0, 1}) {
      for (const int copy : {0, 1}) {
        const auto expected = [&](int x, int y) -> int {
          if (y == (below ? 3 : 0)) return copy ? src.at(x, y) : kUntouched;
          // Each line pairs with the one below it or the one above it, which is why the last or
          // the first of the four lines is left over.
          return interpolated(src, x, y - !below, y + below, y);
        };
        expect_at_each_level(src.size(), random, expected, [&](Plane& dst) {
          const int top = !copy && !below;
          return PX_AT_LEVEL(di_edge_directed_average)(src.row(top), src.step(), dst.row(top), dst.step(),
                                                       {width, 3 + copy}, below, copy);
        });
      }
    }
    expect_at_each_level(
        src.size(), random,
        [&](int x, int y) {
          return median_of({clip.previous.at(x, y), src.at(x, y), clip.next.at(x, y)});
        },
        [&](Plane& dst) {
          return PX_AT_LEVEL(di_median3_planes)(&clip.planes, clip.step, dst.data(), dst.step(), dst.size());
        });
  }
}

}  // namespace
}  // namespace px::test

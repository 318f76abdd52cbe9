// Every video filter with random and extreme arguments: each gives the status that they call for, and writes
// nothing unless it succeeds.
#include "support/allocations.h"
#include "video/clip.h"

namespace px::test {
namespace {

// One call's arguments. A size that is not that of the planes is one that must be refused.
class Abuse {
 public:
  explicit Abuse(Random& numbers) : random(numbers) {}

  // Mostly `sound`.
  int32_t or_wild(int32_t sound) {
    if (random.between(0, 11) != 0) return sound;
    return random.one_of({INT32_MIN, -1, 0, 1, 2, sound + 1, 65536, INT32_MAX - 1, INT32_MAX});
  }
  // Never gives more than `sound`: a size above the planes' real one would pass as good and send
  // the filter past their end.
  int32_t or_empty(int32_t sound) {
    return random.between(0, 15) ? sound : random.one_of({0, -1, INT32_MIN});
  }
  int32_t any() { return random.between(0, 1) ? random.sample<int32_t>() : random.between(-5, 300); }

  // Mostly the pointer.
  template <class T>
  T* or_null(T* pointer) {
    if (random.between(0, 39) == 0) pointer = nullptr;
    // Stays set for the rest of this object's life, and is raised while a call's arguments are
    // being evaluated, before expect() reads it.
    has_null |= !pointer;
    return pointer;
  }

  // Without `with_next` the null is a legal one, so it goes round or_null() and leaves `has_null`
  // alone.
  DnFramePlanes planes(bool with_next) {
    return {or_null(clip.planes.previous), or_null(clip.planes.current),
            with_next ? or_null(clip.planes.next) : nullptr};
  }

  // Before or_wild() the rectangle lies inside the planes and has at least one sample: with a real
  // width of 40 and x = 10, the width is 15 to 30.
  PxRect rectangle() {
    const int x = random.between(0, real.width / 4), y = random.between(0, real.height / 4);
    return {or_wild(x), or_wild(y), or_wild(random.between((real.width - x + 1) / 2, real.width - x)),
            or_wild(random.between((real.height - y + 1) / 2, real.height - y))};
  }

  // Measures against the size that the filter is told, not the real one. The 64-bit subtraction
  // keeps INT32_MIN and INT32_MAX from overflowing, as `r.x + r.width` could.
  bool holds(PxRect r) const {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.width <= int64_t{size.width} - r.x &&
           r.height <= int64_t{size.height} - r.y;
  }

  // `otherwise` is the status due when pointers and sizes are sound.
  void expect(PxStatus status, bool sizes_sound, PxStatus otherwise = PX_OK) const {
    // A null outranks a bad size, and both outrank `otherwise`: a null source with a width of 0 is
    // due PX_ERR_NULL_PTR. A warning also has to leave the destination unwritten.
    EXPECT_EQ(status, has_null ? PX_ERR_NULL_PTR : !sizes_sound || is_empty(size) ? PX_ERR_SIZE : otherwise);
    EXPECT_TRUE(status == PX_OK || dst.unwritten());
  }

  // Members are initialised in this order: `random` comes first because the later ones draw from
  // it, and `has_null` must be false before `out` may raise it.
  Random& random;
  bool has_null = false;
  const PxSize real{random.between(1, 40), random.between(1, 28)};
  const PxSize size{or_empty(real.width), or_empty(real.height)};
  const Clip clip{real, random, random.one_of({0, 2, 255})};
  const Plane dst{real, 1, any_layout(random)};
  uint8_t* const out = or_null(dst.data());
};

void motion_blocks(Abuse& a) {
  DnMotionBlockParams params;
  for (size_t i = 0; i < sizeof params; ++i)
    reinterpret_cast<uint8_t*>(&params)[i] = a.random.sample<uint8_t>();
  // Blocks needed to cover a length, rounded up: 40 samples in blocks of 16 give 39 / 16 + 1 = 3.
  // A side below 1 counts as 1, so that random parameters can't divide by zero.
  const auto blocks = [](int length, int side) { return (length - 1) / std::max(side, 1) + 1; };
  const Plane history(
      {blocks(a.real.width, params.block_width) * blocks(a.real.height, params.block_height), 1});
  const auto [previous, current, edges] = a.clip.planes;
  // The previous frame is nulled without or_null(), since this filter must accept a call that has
  // none.
  a.expect(px_denoise_motion_blocks_u8(a.or_null(current), a.any() % 3 ? previous : nullptr, a.clip.step,
                                       a.or_null(edges), a.clip.step, a.size, a.out, a.dst.step(),
                                       history.data(), &params),
           params.block_width > 0 && params.block_height > 0);
}

void temporal_mean(Abuse& a) {
  const PxRect roi = a.rectangle();
  // A sound width is at most 40 and passes `% 99` unchanged, while a wild 65536 becomes 97 and
  // keeps the state small.
  const PxSize made_for{a.or_wild(roi.width % 99), roi.height},
      made_with{a.or_wild(1), a.random.between(1, 2)};
  DnTemporalMeanState* state = nullptr;
  const PxStatus made = px_denoise_temporal_mean_init_u8(&state, made_for, made_with);
  EXPECT_EQ(made == PX_ERR_SIZE,
            made_with.width < 1 || made_for.width < made_with.width || made_for.height < made_with.height);
  // Without a state the run below is due PX_ERR_NULL_PTR.
  a.has_null |= made != PX_OK;

  const DnFramePlanes planes = a.planes(true);
  // The width always agrees with the state; only the height may differ, which is due PX_ERR_SIZE.
  const PxSize radii{made_with.width, a.or_wild(made_with.height)};
  const int32_t mode = a.or_wild(a.random.between(0, 3));
  a.expect(px_denoise_temporal_mean_run_u8(a.or_null(&planes), a.clip.step, a.out, a.dst.step(), a.size,
                                           a.or_null(&roi), radii, a.any(), mode, a.or_null(state)),
           a.holds(roi) && made_for.width == roi.width && radii.height == made_with.height,
           mode < 0 || mode > 3 ? PX_WARN_NO_OPERATION : PX_OK);
  px_denoise_temporal_mean_free_u8(state);
}

void edge_blocks(Abuse& a) {
  const PxRect roi = a.rectangle();
  const PxSize made_for{roi.width % 99, a.or_wild(roi.height % 99)};
  DnEdgeBlockState* state = nullptr;
  EXPECT_EQ(px_denoise_edge_blocks_init_u8(&state, made_for) == PX_ERR_SIZE, is_empty(made_for));
  const DnFramePlanes planes = a.planes(false);
  const PxStatus status = px_denoise_edge_blocks_run_u8(a.or_null(&planes), a.clip.step, a.out, a.dst.step(),
                                                        a.size, a.or_null(&roi), a.or_null(state));
  // From 12 to 19 samples it depends on the room around the rectangle.
  const int side = std::min(roi.width, roi.height);
  // Reading `status` here lets a side of 12 to 19 end either way. Below 12 the refusal is
  // required, from 20 on success is, and a refusal must still have written nothing.
  a.expect(status, a.holds(roi) && made_for.width == roi.width && made_for.height == roi.height,
           side < 12 || (side < 20 && status != PX_OK) ? PX_ERR_ROI_TOO_SMALL : PX_OK);
  px_denoise_edge_blocks_free_u8(state);
}

void motion_deinterlace(Abuse& a) {
  const auto weight = [&] {
    return a.random.one_of<double>({0, 1, -137, 1e300, -INFINITY, 1e-300, a.any() / 7.0});
  };
  int32_t thresholds[] = {a.any(), a.any()};
  double weights[] = {weight(), weight()};
  DiMotionState* state = nullptr;
  // The state is made for 3 by 3 whatever the image, and init must take even infinite weights.
  // What the run answers hangs on the image's own size and on `field`.
  EXPECT_EQ(px_deinterlace_motion_init_u8({3, 3}, thresholds, weights, &state), PX_OK);
  const DnFramePlanes planes = a.planes(true);
  const int32_t field = a.or_wild(a.random.between(0, 1));
  a.expect(px_deinterlace_motion_run_u8(a.or_null(&planes), a.clip.step, a.out, a.dst.step(), a.size, a.any(),
                                        field, a.any(), a.or_null(state)),
           a.size.width >= 3 && a.size.height >= 3 && (field == 0 || field == 1));
  px_deinterlace_motion_free_u8(state);
}

void vertical_blend(Abuse& a) {
  // With the lowest bit of the layout set, fewer than three rows must be refused.
  a.expect(px_deinterlace_vblend_u8(a.or_null(a.clip.planes.current), a.clip.step, a.out, a.dst.step(),
                                    a.size, a.any(), a.any() | 1),
           a.size.height >= 3);
}

void seven_rows(Abuse& a) {
  // Heights of 8 and 10 pass; 7 and 9 are refused.
  a.expect(px_deinterlace_7row_u8(a.or_null(a.clip.planes.current), a.clip.step, a.out, a.dst.step(), a.any(),
                                  a.size),
           a.size.height >= 8 && a.size.height % 2 == 0);
}

TEST(VideoAbuse, EveryCallEndsInTheStatusThatItsArgumentsCallFor) {
  constexpr std::array kFilters{motion_blocks,      temporal_mean,  edge_blocks,
                                motion_deinterlace, vertical_blend, seven_rows};
  Random random;
  for_each_level([&] {
    const AllocationWatch leaks;
    // Each level gets 1200 rounds, 200 for each filter. `random` runs on from level to level, so
    // each sees different calls.
    for (size_t round = 0; round < 200 * kFilters.size() && !HasFailure(); ++round) {
      SCOPED_TRACE(testing::Message() << "filter " << round % kFilters.size() << ", round " << round);
      Abuse abuse(random);
      kFilters[round % kFilters.size()](abuse);
    }
  });
}

TEST(VideoAbuse, TheOtherEntriesRefuseNullAndTooSmall) {
  uint8_t byte = 0;
  int32_t thresholds[2] = {};
  double weights[2] = {};
  DiMotionState* state = nullptr;
  for_each_level([&] {
    // Several of these calls have an empty size as well, which shows that the null is what gets
    // reported.
    for (const PxStatus status :
         {px_denoise_motion_blocks_defaults_u8(nullptr), px_edge_test_16x16_u8(nullptr, 16, 0, 0, &byte),
          px_edge_test_16x16_u8(&byte, 16, 0, 0, nullptr), px_denoise_temporal_mean_init_u8(nullptr, {}, {}),
          px_denoise_temporal_mean_free_u8(nullptr), px_denoise_edge_blocks_init_u8(nullptr, {}),
          px_deinterlace_motion_init_u8({}, nullptr, weights, &state),
          px_deinterlace_motion_init_u8({}, thresholds, nullptr, &state),
          px_deinterlace_motion_init_u8({}, thresholds, weights, nullptr)}) {
      EXPECT_EQ(status, PX_ERR_NULL_PTR);
    }
    // Three samples are the least in both directions, so a single side of 2 is enough for a
    // refusal.
    EXPECT_EQ(px_deinterlace_motion_init_u8({2, 5}, thresholds, weights, &state), PX_ERR_SIZE);
    EXPECT_EQ(px_deinterlace_motion_init_u8({5, 2}, thresholds, weights, &state), PX_ERR_SIZE);
  });
}

}  // namespace
}  // namespace px::test

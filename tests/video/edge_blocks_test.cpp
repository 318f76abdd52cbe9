/*
 * Holds the edge-block denoiser to a slow model of it. The model first analyses every 12 by 12
 * window, and only then can it name a rule for a pixel, because a rule depends on neighbouring
 * blocks and on edge pixels across block borders; filtered_by() turns the rule into a value.
 * Further tests call the pixel kernels and the block filter directly, with the windows and records
 * that the state holds, and make the allocations of init fail.
 */
#include "video/edge_blocks.h"

#include <map>
#include <set>

#include "support/allocations.h"
#include "video/clip.h"

namespace px::test {
namespace {

using Point = std::pair<int, int>;
enum Rule { kSmooth, kMedianOfMedians, kMedian9, kMedian7, kKeep, kRuleCount };
constexpr Point kCross[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Reads up to two samples away from the pixel in each direction: one for the offset of the square
// and one for the square itself.
int filtered_by(Rule rule, const Clip& clip, int x, int y) {
  const auto square = [&](const Plane& plane, int dy, int dx) {
    std::vector<int> values;
    for (int i = 0; i < 9; ++i) values.push_back(plane.at(x + dx + i % 3 - 1, y + dy + i / 3 - 1));
    int sum = 0;
    for (const int value : values) sum += value;
    // The centre is already in `sum`, so it weighs 8 against 1 for each of its eight neighbours,
    // 16 in all.
    if (rule == kSmooth) return (sum + 7 * values[4]) / 16;
    // For kMedian7 a square gives the mean of its first eight samples, without the bottom right
    // one; for the other two rules it gives their median.
    return rule == kMedian7 ? (sum - values[8]) / 8 : median_of(values);
  };
  const auto now = [&](int dy, int dx) { return square(clip.current, dy, dx); };
  const auto before = [&](int dy, int dx) { return square(clip.previous, dy, dx); };
  if (rule == kKeep) return clip.current.at(x, y);
  if (rule == kSmooth) return now(0, 0);
  // Five squares of the current frame are common to all three medians. The rules add four current
  // ones, two previous ones or four previous ones, for 9, 7 or 9 values: an odd number, so the
  // median is a true middle.
  std::vector<int> values{now(-1, -1), now(-1, 1), now(0, 0), now(1, -1), now(1, 1)};
  if (rule == kMedianOfMedians) values.insert(values.end(), {now(-1, 0), now(0, -1), now(0, 1), now(1, 0)});
  if (rule != kMedianOfMedians) values.insert(values.end(), {before(0, -1), before(0, 0)});
  if (rule == kMedian9) values.insert(values.end(), {before(-1, -1), before(-1, 1)});
  return median_of(values);
}

// The whole denoiser, one pixel at a time and in the image's coordinates.
class Reference {
 public:
  Reference(const Clip& clip, PxRect roi)
      : clip_(clip),
        roi_(roi),
        lefts_(window_starts(roi.x, roi.width, clip.current.size().width)),
        tops_(window_starts(roi.y, roi.height, clip.current.size().height)) {
    // Blocks are filed under the corner of their inner 8 by 8 pixels, two in from the window's.
    for (const int top : tops_) {
      for (const int left : lefts_) blocks_[{left + 2, top + 2}] = analyse(left, top);
    }
  }

  // Must be true before rule_at() is called, which reads the first window start in each direction.
  bool runs() const { return lefts_.size() >= 2 && tops_.size() >= 2; }

  Rule rule_at(int x, int y) const {
    // Goes down to the start of the pixel's block. With a first window at 0, x = 13 gives 10; x =
    // 1 gives -6, since `& 7` also wraps negative distances, and no block is filed there, so the
    // pixel is kept.
    const int left = x - ((x - lefts_[0] - 2) & 7), top = y - ((y - tops_[0] - 2) & 7);
    const DnEdgeBlockRecord block = block_at(left, top);
    // The rectangle's last two columns and rows are kept even where a block covers them.
    if (!blocks_.contains({left, top}) || !contains(roi_, x + 2, y + 2)) return kKeep;
    bool chosen = block.edge;
    // Strong neighbours count on the left, on the right and in the row above, but not below.
    for (const auto& [dx, dy] : {Point{-8, 0}, {8, 0}, {-8, -8}, {0, -8}, {8, -8}}) {
      chosen |= block_at(left + dx, top + dy).strong;
    }
    int change = 0;
    for (const auto& [dx, dy] : kCross) {
      // Edges themselves stay sharp: a pixel that is on one, or directly beside one, is left
      // alone.
      chosen &= !edges_.contains({x + dx, y + dy});
      // Change counts only in flat blocks. In others the sum stays 0, so their chosen pixels are
      // smoothed.
      change += block.flat ? change_at(x + dx, y + dy) : 0;
    }
    if (!chosen || change > 20) return kKeep;
    return change <= 6 ? kSmooth : !block.edge ? kMedian7 : block.moving ? kMedianOfMedians : kMedian9;
  }

 private:
  // Windows of 12 advance by 8, and a last partial step is completed only if the image has room
  // for it. A length of 13 at origin 0 lacks 7 samples: in an image 20 wide the starts are 0 and
  // 8, in a narrower one only 0, which is too few to run.
  static std::vector<int> window_starts(int origin, int length, int image) {
    const int beyond = (8 - (length - 12) % 8) % 8;
    const int limit = origin + length - 12 + (origin + length + beyond <= image ? beyond : 0);
    std::vector<int> starts;
    for (int start = std::max(origin - 2, 0); start <= limit; start += 8) starts.push_back(start);
    return starts;
  }

  int change_at(int x, int y) const { return std::abs(clip_.current.at(x, y) - clip_.previous.at(x, y)); }

  DnEdgeBlockRecord block_at(int left, int top) const {
    return blocks_.contains({left, top}) ? blocks_.at({left, top}) : DnEdgeBlockRecord{};
  }

  DnEdgeBlockRecord analyse(int left, int top) {
    int window[12][12];
    for (int i = 0; i < 144; ++i) window[i / 12][i % 12] = clip_.current.at(left + i % 12, top + i / 12);
    const auto convolve = [&](int x, int y, std::array<int, 9> taps) {
      int sum = 0;
      for (int i = 0; i < 9; ++i) sum += taps[i] * window[y + i / 3 - 1][x + i % 3 - 1];
      return sum;
    };
    // Smooths in place, so each sample takes in neighbours that are already smoothed. Going down
    // the columns from the left is part of the result; swapping the loops would change it.
    for (int x = 1; x <= 10; ++x) {
      for (int y = 1; y <= 10; ++y) window[y][x] = convolve(x, y, {1, 2, 1, 2, 4, 2, 1, 2, 1}) / 16;
    }
    int changed = 0, flat = 0, edge = 0, strong = 0;
    for (int i = 0; i < 64; ++i) {
      const int x = 2 + i % 8, y = 2 + i / 8;
      const int magnitude = std::abs(convolve(x, y, {-1, 0, 1, -2, 0, 2, -1, 0, 1})) +
                            std::abs(convolve(x, y, {-1, -2, -1, 0, 0, 0, 1, 2, 1}));
      // Change is measured on the frames as they are, not on the smoothed window.
      changed += change_at(left + x, top + y) > 16;
      flat += magnitude < 4;
      edge += magnitude > 12;
      strong |= magnitude > 16;
      // Kept in image coordinates, so that rule_at() can look across block borders.
      if (magnitude > 12) edges_.insert({left + x, top + y});
    }
    // A block is moving from 3 changed pixels, flat from 33 flat ones and an edge block from 5
    // edge pixels, while a single pixel above 16 makes it strong.
    return {changed > 2, flat > 64 - edge - flat && flat > 32, edge > 4, strong, 0};
  }

  const Clip& clip_;
  PxRect roi_;
  std::vector<int> lefts_, tops_;
  std::map<Point, DnEdgeBlockRecord> blocks_;
  std::set<Point> edges_;
};

TEST(EdgeBlocks, FiltersBlocksAtAndBesideEdgesWhereverTheRectangleLies) {
  Random random;
  int uses[kRuleCount] = {};
  for (const PxSize size :
       {PxSize{20, 20}, {19, 30}, {13, 15}, {29, 23}, {68, 28}, {141, 37}, {kFrameRow, 20}}) {
    const int placements = size.width == kFrameRow ? 1 : 12;  // The reference is slow.
    // One state serves every placement, so nothing of an earlier grid may show.
    DnEdgeBlockState* state = nullptr;
    ASSERT_EQ(px_denoise_edge_blocks_init_u8(&state, size), PX_OK);
    for (int round = 0; round < placements && !HasFailure(); ++round) {
      // The twelve rounds go through x from 0 to 3 and y from 0 to 2. At 0 and 1 the first window
      // is held at the image's border; from 2 on it starts two before the rectangle.
      const PxRect roi{round % 4, round / 4, size.width, size.height};
      Clip clip({roi.x + roi.width + random.one_of({0, 3, 7}), roi.y + roi.height + random.one_of({0, 3, 7})},
                random, random.one_of({0, 0, 1, 3}));
      const int flicker = random.one_of({2, 4, 19});
      // Brightens about half the pixels of the previous frame, by small or large amounts, to bring
      // the summed change to both sides of the limits 6 and 20.
      clip.previous.fill([&](int x, int y) {
        return std::clamp(clip.previous.at(x, y) + random.between(0, 1) * random.between(0, flicker), 0, 255);
      });
      const auto run = [&](Plane& dst) {
        return px_denoise_edge_blocks_run_u8(&clip.planes, clip.step, dst.data(), dst.step(), dst.size(),
                                             &roi, state);
      };
      const Reference reference(clip, roi);
      if (!reference.runs()) {
        Plane dst(clip.current.size());
        EXPECT_EQ(run(dst), PX_ERR_ROI_TOO_SMALL);
        continue;
      }
      const auto expected = [&](int x, int y) {
        if (!contains(roi, x, y)) return kUntouched;
        const Rule rule = reference.rule_at(x, y);
        // The expected image is filled once for each clip, not for each level, so a pixel counts
        // once.
        ++uses[rule];
        return filtered_by(rule, clip, x, y);
      };
      expect_at_each_level(clip.current.size(), random, expected, run);
    }
    px_denoise_edge_blocks_free_u8(state);
  }
  for (const int count : uses) EXPECT_GT(count, 100) << "the clips hardly reach one of the rules";
}

TEST(EdgeBlocks, PixelRulesOnRandomWindows) {
  Random random;
  DnEdgeBlockState* state = nullptr;
  ASSERT_EQ(px_denoise_edge_blocks_init_u8(&state, {20, 20}), PX_OK);
  for_each_level([&] {
    Clip clip({12, 12}, Layout{});
    clip.previous.randomize(random);
    clip.current.randomize(random);
    // Only the inner 8 by 8 pixels, 2 to 9, have the two samples on every side that the squares
    // need within 0 to 11.
    for (int i = 0; i < 64; ++i) {
      const int x = 2 + i % 8, y = 2 + i / 8;
      const DnPixelPair pair{clip.previous.row(y) + x, clip.current.row(y) + x};
      EXPECT_EQ(PX_AT_LEVEL(dn_smooth3x3_centre8)(pair.cur, state), filtered_by(kSmooth, clip, x, y));
      EXPECT_EQ(PX_AT_LEVEL(dn_median_of_medians3x3)(pair.cur, state),
                filtered_by(kMedianOfMedians, clip, x, y));
      EXPECT_EQ(PX_AT_LEVEL(dn_median9_spatiotemporal)(&pair, state), filtered_by(kMedian9, clip, x, y));
      EXPECT_EQ(PX_AT_LEVEL(dn_median7_spatiotemporal)(&pair, state), filtered_by(kMedian7, clip, x, y));
    }
  });
  px_denoise_edge_blocks_free_u8(state);
}

TEST(EdgeBlocks, FilteringOneWindowAtATimeGivesWhatTheRunDoes) {
  // Blocks start at 2, 10 and so on; the last ones reach into the rectangle's last two columns and rows.
  constexpr PxRect kRoi{0, 0, 70, 38};
  Random random;
  DnEdgeBlockState* state = nullptr;
  ASSERT_EQ(px_denoise_edge_blocks_init_u8(&state, {kRoi.width, kRoi.height}), PX_OK);
  for_each_level([&] {
    // Leaves exactly the room that the last windows need: they start at 64 and 32, and 64 + 12 =
    // 76, 32 + 12 = 44.
    const Clip clip({76, 44}, random, 2);
    Plane whole(clip.current.size()), by_window(clip.current.size());
    ASSERT_EQ(px_denoise_edge_blocks_run_u8(&clip.planes, clip.step, whole.data(), whole.step(), whole.size(),
                                            &kRoi, state),
              PX_OK);
    // Starts from the unfiltered rectangle, because skipped blocks and kept pixels must show the
    // source.
    by_window.fill([&](int x, int y) { return contains(kRoi, x, y) ? clip.current.at(x, y) : kUntouched; });
    // If the run had changed nothing, the comparison at the end would pass without any window
    // being filtered.
    ASSERT_FALSE(by_window.equals(whole));
    for (int y = 0; y < kRoi.height; y += 8) {
      for (int x = 0; x < kRoi.width; x += 8) {
        // The records are those that the run above left in the state, so it has to come first.
        const DnEdgeBlockRecord& block = record_row(*state, y / 8)[x / 8];
        if (!block.edge && block.strong_neighbours == 0) continue;
        for (int i = 0; i < 144; ++i) {
          // The block filter gets no source pointers; its pixels come from these two windows in
          // the state.
          state->work->prev_window[i] = clip.previous.at(x + i % 12, y + i / 12);
          state->work->cur_window[i] = clip.current.at(x + i % 12, y + i / 12);
        }
        PX_AT_LEVEL(dn_edge_block_filter)
        (by_window.row(y) + x, by_window.step(), {x + 2, y + 2}, state, {kRoi.width, kRoi.height});
      }
    }
    EXPECT_TRUE(by_window.equals(whole));
  });
  px_denoise_edge_blocks_free_u8(state);
}

TEST(EdgeBlocks, AFailedInitStoresNothing) {
  const auto init_and_free = [](PxSize size) {
    DnEdgeBlockState* state = nullptr;
    const PxStatus status = px_denoise_edge_blocks_init_u8(&state, size);
    // `state` is still null after a failed init, which the free call shows by answering
    // PX_ERR_NULL_PTR.
    EXPECT_EQ(px_denoise_edge_blocks_free_u8(state), status == PX_OK ? PX_OK : PX_ERR_NULL_PTR);
    return status;
  };
  for_each_level([&] { EXPECT_EQ(fail_each_allocation([&] { return init_and_free({20, 20}); }), 1); });
  // 65528 * 65528 = 4293918784 is beyond a signed 32-bit integer; such sizes must end in a refusal
  // and not in a product that wraps round.
  for (const int side : {65528, INT32_MAX}) EXPECT_EQ(init_and_free({side, side}), PX_ERR_NO_MEMORY);
}

}  // namespace
}  // namespace px::test

/*
 * Compares the edge-pixel test and the block kernels with plain loops over the same samples. The
 * expected values are worked out once, outside the kernels, and then each kernel is fetched with
 * PX_AT_LEVEL inside for_each_level(), because the macro reads the level in force at that moment.
 */
#include "video/block_metrics.h"

#include "video/clip.h"

namespace px::test {
namespace {

TEST(EdgeTest, AnswersWhetherTheCountOfEdgePixelsIsExceeded) {
  Random random;
  for (const int threshold : {0, 5, 40, 126, 127, 128, 255}) {
    // Noise a little above the threshold puts differences between neighbours on both sides of it.
    const Clip clip({16, 16}, random, threshold + 3);
    const Plane& block = clip.current;
    int count = 0;
    // The last row and column only serve as neighbours, which leaves 15 * 15 = 225 pixels to
    // count.
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 15; ++x) {
        const int largest = std::max(std::abs(block.at(x, y) - block.at(x + 1, y)),
                                     std::abs(block.at(x, y) - block.at(x, y + 1)));
        // Differences stop at 127 and the threshold is read as a signed byte: 127 counts no pixel,
        // while 128 becomes -128 and counts all 225.
        count += std::min(largest, 127) > static_cast<int8_t>(threshold);
      }
    }
    for_each_level([&] {
      // The answer has to turn from 1 to 0 between these two limits; with a count of 0 both are 0.
      for (const int limit : {std::max(count - 1, 0), count}) {
        uint8_t answer = 9;
        EXPECT_EQ(px_edge_test_16x16_u8(block.data(), block.step(), threshold, limit, &answer), PX_OK);
        EXPECT_EQ(answer, count > limit) << "threshold " << threshold;
      }
    });
  }
}

struct Metrics {
  std::vector<int16_t> sad, dc, residual;
};

// Both sides must be multiples of `cell`. Sums fit 16 bits up to a cell of 8, where the largest is
// 64 * 255 = 16320.
Metrics measure(const Plane& a, const Plane& b, int cell) {
  Metrics metrics;
  for (int top = 0; top < a.size().height; top += cell) {
    for (int left = 0; left < a.size().width; left += cell) {
      metrics.sad.push_back(0);
      metrics.dc.push_back(0);
      for (int i = 0; i < cell * cell; ++i) {
        const int x = left + i % cell, y = top + i / cell;
        metrics.residual.push_back(a.at(x, y) - b.at(x, y));
        metrics.sad.back() += std::abs(metrics.residual.back());
        metrics.dc.back() += metrics.residual.back();
      }
    }
  }
  return metrics;
}

TEST(BlockMetrics, SumEachSubBlockInRasterOrder) {
  Random random;
  for_each_level([&] {
    for (const int side : {8, 16}) {
      Plane a({side, side}), b({side, side}, 1, any_layout(random));
      a.randomize(random);
      b.randomize(random);
      const Metrics wanted = measure(a, b, 4);
      const auto sums = [&](BlockSums& kernel, int count) {
        const Image<int16_t> out({count, 1});
        kernel(a.data(), a.step(), b.data(), b.step(), out.data());
        return out.samples();
      };
      // One sum for each 4 by 4 cell: 4 for a side of 8, 16 for a side of 16.
      const Image<int16_t> dc({side * side / 16, 1}), residual({side * side, 1});
      auto& kernel = side == 8 ? PX_AT_LEVEL(dn_residual8x8_dc) : PX_AT_LEVEL(dn_residual16x16_dc);
      kernel(a.data(), a.step(), b.data(), b.step(), dc.data(), residual.data());
      EXPECT_EQ(dc.samples(), wanted.dc);
      EXPECT_EQ(residual.samples(), wanted.residual);
      if (side == 8) {
        EXPECT_EQ(sums(PX_AT_LEVEL(dn_dc8x8), 4), wanted.dc);
      } else {
        EXPECT_EQ(sums(PX_AT_LEVEL(dn_dc16x16), 16), wanted.dc);
        EXPECT_EQ(sums(PX_AT_LEVEL(dn_sad4x4_in_16x16), 16), wanted.sad);
        EXPECT_EQ(sums(PX_AT_LEVEL(dn_sad16x16_quads), 4), measure(a, b, 8).sad);
      }
    }
  });
}

}  // namespace
}  // namespace px::test

/*
 * Compares KeyFrame, which mixes a background into a frame where one colour dominates, with a
 * floating-point model on random frames and with a few pixels worked by hand. ForegroundWeight
 * supplies the share of the original sample that stays, and the background gets the rest. The mix
 * is truncated, not rounded.
 */
#include "pixels/chroma_key.h"

#include "filter/pixels/test_frame.h"
#include "support/levels.h"

namespace lumaveil::test {
namespace {

double ForegroundWeight(const uint8_t* pixel, Channel keyed) {
  const int key = pixel[keyed], first = pixel[(keyed + 1) % 3], second = pixel[(keyed + 2) % 3];
  const int dominance = 2 * key - first - second;
  // The share falls in a straight line from 1 at dominance 10 to 0 at dominance 150. For {100,
  // 110, 100} with green keyed, dominance is 20 and 130 / 140 stays.
  if (key <= first || key <= second || dominance <= 10) return 1;
  return dominance >= 150 ? 0 : (150 - dominance) / 140.0;
}

TEST(ChromaKey, FollowsTheFormulaForEveryKeyColour) {
  constexpr PxSize kSize{211, 47};
  // Codes 5 and -1 must act as red, like 0.
  const std::pair<int32_t, Channel> keys[] = {{0, kRed}, {1, kGreen}, {2, kBlue}, {5, kRed}, {-1, kRed}};
  px::test::for_each_level([&] {
    Random random;
    const TestFrame before(kSize, random), background(kSize, random);
    for (const auto& key : keys) {
      const TestFrame frame(kSize, before.samples());
      KeyFrame(frame, background.data(), key.first);
      EXPECT_TRUE(frame.matches([&](int i, int y) {
        const double weight = ForegroundWeight(before.row(y) + i / 3 * 3, key.second);
        return std::trunc(background.at(i, y) * (1.0 - weight) + before.at(i, y) * weight);
      })) << key.first;
    }
  });
}

TEST(ChromaKey, WorkedExamples) {
  const std::pair<Bytes, Bytes> cases[] = {
      {{0, 255, 0}, {10, 20, 250}},        // Pure key colour.
      {{100, 175, 100}, {10, 20, 250}},    // Just enough to be replaced.
      {{100, 110, 100}, {93, 103, 110}},   // 13 parts of the pixel to 1 of the background.
      {{100, 105, 100}, {100, 105, 100}},  // Just too little to change.
      {{0, 255, 255}, {0, 255, 255}}};     // Green must lead both others.
  for (const auto& [pixel, expected] : cases) {
    const TestFrame frame({1, 1}, pixel), background({1, 1}, {10, 20, 250});
    KeyFrame(frame, background.data(), 1);
    EXPECT_EQ(frame.samples(), expected);
  }
}

}  // namespace
}  // namespace lumaveil::test

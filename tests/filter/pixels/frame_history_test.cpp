/*
 * Checks a history of three frames: pushed frames come back by age, newest at 0, and a push that
 * is refused memory leaves the history empty but usable.
 */
#include "pixels/frame_history.h"

#include "filter/pixels/test_frame.h"
#include "support/allocations.h"

namespace lumaveil::test {
namespace {

constexpr PxSize kSize{5, 2};

// Reads the last pixel byte of the second row, which lies Step() bytes after the first, so a copy
// that stops early or mixes up the steps shows.
int LastByte(const FrameHistory& history, int age) {
  return history[age][history.Step() + kSize.width * kPixelBytes - 1];
}

TEST(FrameHistory, KeepsTheLatestThreeFramesNewestFirst) {
  FrameHistory history;
  for (uint8_t number = 1; number <= 5; ++number) {
    history.Push(TestFrame(kSize, {number}));
    EXPECT_EQ(history.Count(), std::min<int>(number, 3));
    // Ages not filled yet must read as 0: after the first push, ages 1 and 2 expect max(0, 0) and
    // max(-1, 0).
    for (int age = 0; age < 3; ++age) EXPECT_EQ(LastByte(history, age), std::max(number - age, 0));
  }
}

TEST(FrameHistory, StaysEmptyWithoutMemoryAndTriesAgain) {
  for (int failing = 0; failing < 3; ++failing) {
    px::test::AllocationWatch watch(failing);
    FrameHistory history;
    history.Push(TestFrame(kSize, {1}));
    EXPECT_EQ(history.Count(), 0);
    history.Push(TestFrame(kSize, {2}));
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(LastByte(history, 0), 2);
  }
}

}  // namespace
}  // namespace lumaveil::test

/*
 * Checks the motion detector through its callback and through what it does to the frame itself.
 * Watcher bundles a detector with its settings, shows it one frame at a time and keeps the latest
 * report, so a test can compare the level, the grid of cells and the frame's samples. Expected
 * values come from a plain per-pixel model or from brightness steps worked out by hand. The
 * detector compares against a reference taken from earlier frames, so the order of the Show calls
 * matters.
 */
#include "pixels/motion_detector.h"

#include "filter/pixels/test_frame.h"
#include "support/allocations.h"
#include "support/levels.h"

namespace lumaveil::test {
namespace {

// A detector, and what its callback got for the latest frame.
struct Watcher {
  // The settings hold this object's address, so a Watcher must stay where it was built: a copy
  // would report into the original.
  Watcher() {
    settings.motionContext = this;
    settings.motionCallback = [](void* context, uint8_t* cells, int32_t cellCount, int32_t reported) {
      static_cast<Watcher*>(context)->grid.assign(cells, cells + cellCount);
      static_cast<Watcher*>(context)->level = reported;
    };
  }

  void SetGrid(int32_t columns, int32_t rows) {
    settings.gridColumns = columns;
    settings.gridRows = rows;
    settings.gridChanged = true;
  }

  // Clears the level first, so that a frame without a report can be told from one with level 0. A
  // grid set by SetGrid is announced for one frame only. The samples are read after detection,
  // with any highlight or replacement in them.
  Bytes Show(const TestFrame& frame) {
    level = kNotCalled;
    detector.DetectMotion(frame, settings);
    settings.gridChanged = false;
    return frame.samples();
  }

  static constexpr int kNotCalled = -1;
  MotionDetector detector;
  MotionSettings settings;
  Bytes grid;
  int level = kNotCalled;
};

TEST(Motion, ReportsFromTheSecondFrameOnWithCellsThatCountOneRowMore) {
  Watcher watcher;
  watcher.Show(TestFrame({16, 480}, {100}));
  EXPECT_EQ(watcher.level, Watcher::kNotCalled);
  watcher.Show(TestFrame({16, 480}, {130}));
  EXPECT_EQ(watcher.level, 30);
  // A cell's sum is divided as if it had one more row, so a uniform 30 becomes 30 * h / (h + 1),
  // which truncates to 29 for cells of 29 rows or more.
  EXPECT_EQ(watcher.grid, Bytes(64, 29));
}

// Grey, or all three channels together, compares the truncated averages of the two pixels.
// Otherwise the signed differences of the chosen channels are added before the absolute value, so
// +30 in red and -30 in green cancel out. The divisor stays 3 even for one channel: 30 in blue
// alone gives 10.
int Difference(const uint8_t* a, const uint8_t* b, const MotionSettings& s) {
  if (s.diffGrey || (s.diffRed && s.diffGreen && s.diffBlue)) {
    return std::abs((a[0] + a[1] + a[2]) / 3 - (b[0] + b[1] + b[2]) / 3);
  }
  return std::abs(!!s.diffBlue * (a[0] - b[0]) + !!s.diffGreen * (a[1] - b[1]) +
                  !!s.diffRed * (a[2] - b[2])) /
         3;
}

TEST(Motion, LevelGridAndHighlightFollowTheDifferenceInEveryMode) {
  // 59 / 3 and 11 / 2 leave two columns and one row outside the grid. Their pixels count towards
  // the level and can be highlighted, but belong to no cell.
  constexpr PxSize kSize{59, 11}, kGrid{3, 2}, kCell{19, 5};
  Random random;
  px::test::for_each_level([&] {
    for (int mode = 0; mode < 16; ++mode) {
      Watcher watcher;
      MotionSettings& settings = watcher.settings;
      settings.diffRed = mode & 1, settings.diffGreen = mode & 2;
      settings.diffBlue = mode & 4, settings.diffGrey = mode & 8;
      settings.highlightEnabled = 1;
      settings.highlightColor = random.one_of({0, 1, 2, -1});
      // A difference is at least 0, so the negative thresholds highlight the whole frame and
      // INT32_MAX highlights nothing.
      settings.highlightThreshold = random.one_of({25, 25, 25, 0, -1, INT32_MIN, INT32_MAX});
      watcher.SetGrid(kGrid.width, kGrid.height);

      const TestFrame first(kSize, random), second(kSize, random);
      // The one channel that a highlighted pixel keeps, as an index in blue, green, red order; the
      // other two become 0. Colours other than 0 and 1 fall back to blue.
      const int shown = settings.highlightColor == 0 ? 2 : settings.highlightColor == 1 ? 1 : 0;
      Bytes highlighted = second.samples();
      std::vector<int> cellSums(kGrid.width * kGrid.height);
      int total = 0;
      for (int i = 0; i < kSize.width * kSize.height; ++i) {
        const int difference = Difference(first.data() + 3 * i, second.data() + 3 * i, settings);
        const int column = i % kSize.width / kCell.width, row = i / kSize.width / kCell.height;
        total += difference;
        if (column < kGrid.width && row < kGrid.height) cellSums[row * kGrid.width + column] += difference;
        if (difference <= settings.highlightThreshold) continue;
        highlighted[3 * i + (shown + 1) % 3] = highlighted[3 * i + (shown + 2) % 3] = 0;
      }
      for (int& sum : cellSums) sum /= kCell.width * (kCell.height + 1);

      watcher.Show(first);
      ASSERT_EQ(watcher.Show(second), highlighted) << "mode " << mode;
      ASSERT_EQ(watcher.level, total / (kSize.width * kSize.height));
      ASSERT_EQ(watcher.grid, Bytes(cellSums.begin(), cellSums.end()));
    }
  });
}

// With interval 2 the reference 10 serves three comparisons (15, 16, 50), then 60 replaces it and
// 70 gives 10. With interval 0 each frame is compared with the one before, even if that one was
// dropped: 70 - 60 = 10. A dropped frame shows the reference instead, so 60 comes out as 10 in the
// second case and as 26 in the third.
TEST(Motion, RefreshesTheReferenceAndDropsMovingFrames) {
  const struct {
    int32_t interval, drop;
    Bytes shown;
    std::vector<int> levels;
  } kCases[] = {
      {2, 0, {10, 25, 26, 60, 70, 100, 101}, {-1, 15, 16, 50, 10, 40, 41}},
      {2, 1, {10, 25, 10, 10, 70, 60, 60}, {-1, 15, 16, 50, 10, 40, 41}},
      {0, 1, {10, 25, 26, 26, 70, 70, 101}, {-1, 15, 1, 34, 10, 30, 1}},
  };
  for (const auto& expected : kCases) {
    Watcher watcher;
    watcher.settings.compareInterval = expected.interval;
    watcher.settings.dropMovingFrames = expected.drop;
    Bytes shown;
    std::vector<int> levels;
    for (const uint8_t brightness : {10, 25, 26, 60, 70, 100, 101}) {
      shown.push_back(watcher.Show(TestFrame({8, 8}, {brightness})).back());
      levels.push_back(watcher.level);
    }
    EXPECT_EQ(shown, expected.shown);
    EXPECT_EQ(levels, expected.levels);
  }
}

TEST(Motion, TakesAnyGridSize) {
  Watcher watcher;
  // Keeps the black first frame as the reference, so each later pixel differs by 40.
  watcher.settings.compareInterval = INT32_MAX;
  watcher.Show(TestFrame({4, 3}, {0}));
  const auto gridFor = [&](int32_t columns, int32_t rows) {
    watcher.SetGrid(columns, rows);
    watcher.Show(TestFrame({4, 3}, {40}));
    return watcher.level == Watcher::kNotCalled ? Bytes{} : watcher.grid;
  };
  // Counts below 1 act as 1: the single cell gives 40 * 12 / (4 * 4) = 30. More columns or rows
  // than pixels leave cells of no size, which read 0. The 4 x 3 grid has one pixel per cell, so 40
  // / 2 = 20.
  EXPECT_EQ(gridFor(0, INT32_MIN), Bytes{30});
  EXPECT_EQ(gridFor(5, 1), Bytes(5, 0));
  EXPECT_EQ(gridFor(2, 4), Bytes(8, 0));
  EXPECT_EQ(gridFor(INT32_MAX, INT32_MAX), Bytes{});
  EXPECT_EQ(gridFor(4, 3), Bytes(12, 20));
}

TEST(Motion, WorksOnceItsMemoryComes) {
  for (int failing = 0; failing < 3; ++failing) {
    const px::test::AllocationWatch watch(failing);
    Watcher watcher;
    // The first frame is lost to the refused request and the second becomes the reference, so
    // neither brings a report. Only the third is compared: 9 - 7 = 2.
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_EQ(watcher.Show(TestFrame({8, 8}, {7})), Bytes(192, 7));
      EXPECT_EQ(watcher.level, Watcher::kNotCalled);
    }
    watcher.Show(TestFrame({8, 8}, {9}));
    EXPECT_EQ(watcher.level, 2);
  }
}

}  // namespace
}  // namespace lumaveil::test

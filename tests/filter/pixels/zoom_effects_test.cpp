// Zoom and pan. The frames are ramps, which a cubic reproduces, so each pixel shows where it came from.
#include "pixels/zoom_effects.h"

#include "filter/pixels/test_frame.h"
#include "support/allocations.h"
#include "support/levels.h"

namespace lumaveil::test {
namespace {

constexpr PxSize kSize{64, 48};
constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;

// Channel 0 depends on x alone and channel 1 on y alone, so an error in one direction can be told
// apart. The peaks are 252, 235 and 220, which fit a byte.
double Ramp(int channel, double x, double y) { return std::array{4 * x, 5 * y, 2 * (x + y)}[channel]; }

struct Scene {
  Scene() {
    frame.fill([](int i, int y) { return Ramp(i % 3, i / 3, y); });
    // A filler that is no ramp, so that work pixels read before they are written spoil the result.
    std::memset(workImage.Pixels(), 0xEE, size_t{1} * workImage.Step() * kSize.height);
  }

  // Whether `view` fills the top-left `filled` of the frame, corner to corner, and the rest is as it was.
  testing::AssertionResult Shows(PxRect view, PxSize filled = kSize) const {
    return frame.matches(
        [&](int i, int y) {
          const int x = i / 3;
          if (x >= filled.width || y >= filled.height) return Ramp(i % 3, x, y);
          // Corners map to corners: for a view at 16 that is 32 wide, x = 0 comes from 16 and x =
          // 63 from 16 + 31 = 47. The tolerance of 0.51 is rounding to a byte and a little more.
          return Ramp(i % 3, view.x + x * (view.width - 1.0) / (filled.width - 1),
                      view.y + y * (view.height - 1.0) / (filled.height - 1));
        },
        0.51);
  }

  TestFrame frame{kSize, Bytes{0}};
  AlignedImage workImage{kSize};
};

constexpr PxRect kUnchanged{0, 0, kSize.width, kSize.height};

// The view is the frame divided by the zoom, truncated, centred, shifted and kept inside: zoom 3
// gives 64 / 3 = 21 columns from (64 - 21) / 2 = 21. A view larger than the frame, or of no pixels
// as with 48 / 49, changes nothing.
TEST(Zoom, EnlargesItsRectangleOrLeavesTheFrame) {
  const struct {
    double zoomX, zoomY;
    int32_t shiftX, shiftY;
    PxRect view;
  } cases[] = {
      {2, 2, 0, 0, {16, 12, 32, 24}},   {2, 2, 50, -3, {32, 9, 32, 24}},
      {3, 1, 0, 5, {21, 0, 21, 48}},    {1.5, 4, kMax, kMin, {22, 0, 42, 12}},
      {0.99, 2, 0, 0, {0, 12, 64, 24}}, {64, 48, 0, 0, {31, 23, 1, 1}},
      {1, 1, 9, 9, kUnchanged},         {0.5, 2, 0, 0, kUnchanged},
      {2, 49, 0, 0, kUnchanged},        {0, 2, 0, 0, kUnchanged},
      {2, -2, 0, 0, kUnchanged},        {NAN, 2, 0, 0, kUnchanged},
      {2, INFINITY, 0, 0, kUnchanged},  {1e-320, 2, 0, 0, kUnchanged},
  };
  px::test::for_each_level([&] {
    for (const auto& c : cases) {
      Scene scene;
      ApplyZoom(scene.frame, scene.workImage, c.zoomX, c.zoomY, c.shiftX, c.shiftY);
      EXPECT_TRUE(scene.Shows(c.view)) << "case " << &c - cases;
    }
  });
}

// Halfway from kWhole to kCorner, x has gone from 0 to 16 and the width from 64 to 48. A rectangle
// that overhangs is cut but keeps its scale: of 32 x 24 pixels only 16 x 16 exist, which at twice
// the size fill 32 x 32. From kMin to kMax the duration wraps to -1, which leaves the frame alone.
TEST(Pan, FollowsItsRectangleOrLeavesTheFrame) {
  constexpr EffectRect kWhole{0, 0, 64, 48}, kCorner{32, 24, 32, 24}, kOverhang{48, 32, 32, 24};
  const struct {
    EffectRect from, to;
    int32_t start, stop, now;
    PxRect view;
    PxSize filled = kSize;
  } cases[] = {
      {kWhole, kCorner, 1000, 2000, 1500, {16, 12, 48, 36}},
      {kWhole, kCorner, 1000, 2000, 1100, {3, 2, 61, 46}},  // Each change is truncated toward zero.
      {kWhole, kCorner, 1000, 2000, 2000, {32, 24, 32, 24}},
      {kWhole, kCorner, kMax - 99, kMin + 900, kMin + 400, {16, 12, 48, 36}},  // The clock wraps on the way.
      {kWhole, kCorner, kMin, kMax, 0, kUnchanged},
      {kOverhang, kOverhang, 0, 10, 5, {48, 32, 16, 16}, {32, 32}},
      {{48, 0, 32, 24}, kCorner, 0, 10, 0, {48, 0, 16, 24}, {32, 48}},
      {{0, 32, 32, 24}, kCorner, 0, 10, 0, {0, 32, 32, 16}, {64, 32}},
      {kCorner, kCorner, 0, 0, 0, kUnchanged},
      {kCorner, {kMax, 24, 32, 24}, 0, 1, 2, kUnchanged},
      {{-1, 0, 32, 24}, kCorner, 0, 10, 0, kUnchanged},
      {{64, 0, 32, 24}, kCorner, 0, 10, 0, kUnchanged},
      {{8, 8, 0, kMin}, kCorner, 0, 10, 0, kUnchanged},
      {{8, 8, kMax, kMax}, kCorner, 0, 10, 0, kUnchanged},
  };
  for (const auto& c : cases) {
    Scene scene;
    ApplyPan(scene.frame, scene.workImage, c.from, c.to, c.start, c.stop, c.now);
    EXPECT_TRUE(scene.Shows(c.view, c.filled)) << "case " << &c - cases;
  }
}

TEST(Zoom, WithoutMemoryTheFrameStays) {
  Scene scene;
  ApplyZoom(scene.frame, AlignedImage(), 2, 2, 0, 0);
  // Declared after the scene, whose own images need memory. The call above had an empty work
  // image; the one below has a good one but is refused its first request.
  const px::test::AllocationWatch firstRefused(0);
  ApplyZoom(scene.frame, scene.workImage, 2, 2, 0, 0);
  EXPECT_TRUE(scene.Shows(kUnchanged));
}

}  // namespace
}  // namespace lumaveil::test

// Zoom and pan as a host sets them up.
#include <gtest/gtest.h>

#include "filter/dll/test_graph.h"

namespace lumaveil::test {
namespace {

constexpr int kWidth = 16, kHeight = 12;
constexpr LONGLONG kMillisecond = 10'000;

// A top-down frame that shows `view` of a ramp, corner to corner.
Bytes RampIn(EffectRect view) {
  Bytes bytes;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The slopes make every value a whole number.
      const int blue = view.x * (kWidth - 1) + x * (view.width - 1);
      const int green = view.y * (kHeight - 1) + y * (view.height - 1);
      for (const int value : {blue, green, 77}) bytes.push_back(static_cast<uint8_t>(value));
    }
  }
  return bytes;
}

constexpr EffectRect kWhole{0, 0, kWidth, kHeight};

Bytes RampAfter(EffectRecord record, LONGLONG milliseconds) {
  TestGraph graph(kWidth, -kHeight);
  graph.pro->SetStages(1, 0, 0, 0);
  EXPECT_EQ(graph.effects->AddEffect(&record), S_OK);
  return graph.Process(RampIn(kWhole), {milliseconds * kMillisecond, (milliseconds + 1) * kMillisecond});
}

TEST(Zoom, TakesItsFactorsAndShiftsFromTheRecord) {
  EffectRecord zoom = Effect(EFFECT_ZOOM);
  zoom.zoomX = 2;
  zoom.zoomY = 3;
  zoom.shiftX = 1;
  zoom.shiftY = -2;
  EXPECT_EQ(RampAfter(zoom, 0), RampIn({5, 2, 8, 4}));
}

TEST(Pan, MovesWithTheSampleTimeInsideItsWindow) {
  EffectRecord pan = Effect(EFFECT_PAN);
  pan.panStart = kWhole;
  pan.panEnd = {8, 4, 8, 4};
  EXPECT_EQ(RampAfter(pan, 1500), RampIn(kWhole));  // Always on, it has no window to move in.

  pan.startTime = 1000;
  pan.stopTime = 2000;
  EXPECT_EQ(RampAfter(pan, 1500), RampIn({4, 2, 12, 8}));
  EXPECT_EQ(RampAfter(pan, 2500), RampIn(kWhole));
}

}  // namespace
}  // namespace lumaveil::test

// What happens to a sample on its way through the DLL.
#include <gtest/gtest.h>

#include <numeric>

#include "filter/dll/test_graph.h"

namespace lumaveil::test {
namespace {

Bytes Counting(size_t count) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), 1);
  return bytes;
}

void Add(TestGraph& graph, EffectRecord record) { EXPECT_EQ(graph.effects->AddEffect(&record), S_OK); }

TEST(Pipeline, WithEveryStageOffTheOutputIsTheInput) {
  TestGraph graph;
  Add(graph, Effect(EFFECT_INVERT));
  for (const auto& [width, height] : {std::pair{1, 1}, {4, 3}, {4, -3}, {-5, 3}, {322, 7}, {7, -2}}) {
    const CMediaType type = Rgb24Type(width, height);
    graph.Start(type);
    const Bytes frame = Counting(type.lSampleSize);
    EXPECT_EQ(graph.Process(frame), frame) << width << " x " << height;
  }
}

TEST(Pipeline, StagesSeeThePictureTopDownAndWithoutPadding) {
  const Bytes padded{1, 2, 3, 91, 4, 5, 6, 92}, packed{1, 2, 3, 4, 5, 6};
  TestGraph graph(1, -2);
  graph.pro->SetStages(1, 0, 0, 0);
  Add(graph, Effect(EFFECT_MIRROR_TOP_HALF));
  EXPECT_EQ(graph.Process(padded), (Bytes{1, 2, 3, 91, 1, 2, 3, 92}));
  EXPECT_EQ(graph.Process(packed), (Bytes{1, 2, 3, 1, 2, 3}));

  graph.Start(Rgb24Type(1, 2));
  EXPECT_EQ(graph.Process(padded), (Bytes{4, 5, 6, 91, 4, 5, 6, 92}));
}

}  // namespace
}  // namespace lumaveil::test

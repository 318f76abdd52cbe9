// The denoise and deinterlace effects, through the DLL.
#include <memory>

#include "filter/dll/test_graph.h"
#include "filter/pixels/video_clips.h"

namespace lumaveil::test {
namespace {

TEST(VideoEffects, RunOnTheStreamsHistory) {
  ExpectVideoEffects([](EffectRecord record, PxSize size) -> Stream {
    const auto graph = std::make_shared<TestGraph>(size.width, -size.height);
    graph->pro->SetStages(1, 0, 0, 0);
    EXPECT_EQ(graph->effects->AddEffect(&record), S_OK);
    return [graph](const Bytes& frame) { return graph->Process(frame); };
  });
}

}  // namespace
}  // namespace lumaveil::test

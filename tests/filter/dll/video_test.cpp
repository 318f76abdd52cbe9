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

// What was kept for one size is dropped with the history, and made again for the next.
TEST(VideoEffects, BeginAnewAtAnotherSize) {
  for (int32_t type = EFFECT_DENOISE_MOTION_BLOCKS; type <= EFFECT_DEINTERLACE_7ROW; ++type) {
    TestGraph graph(1, 1);
    graph.pro->SetStages(1, 0, 0, 0);
    EffectRecord record = VideoRecord(type);
    EXPECT_EQ(graph.effects->AddEffect(&record), S_OK);
    for (const PxSize size : {PxSize{40, 24}, {32, 20}, {40, 24}}) {
      graph.Start(Rgb24Type(size.width, -size.height));
      std::vector<Bytes> frames;
      for (int time = 0; time < 4; ++time) {
        frames.push_back(Squares(size, time, 1, 3));
        EXPECT_TRUE(graph.Process(frames.back()) == ExpectedVideo(type, size, frames))
            << "effect " << type << ", width " << size.width << ", frame " << time;
      }
    }
  }
}

}  // namespace
}  // namespace lumaveil::test

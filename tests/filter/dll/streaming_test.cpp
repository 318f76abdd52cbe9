// What a graph expects of any transform filter while it streams.
#include <gtest/gtest.h>

#include <future>

#include "filter/dll/test_graph.h"

namespace lumaveil::test {
namespace {

using namespace std::chrono_literals;

const Bytes kFrame(24, 7);  // 4 x 2

TEST(Streaming, CarriesTimesAndFlagsOver) {
  TestGraph graph(4, 2);
  std::vector<Sample> samples = {
      {.bytes = kFrame, .times = Interval{-5, 40}, .mediaTimes = Interval{3, 4}, .syncPoint = true},
      {.bytes = kFrame, .times = Interval{40, 80}, .preroll = true},
      {.bytes = kFrame, .times = std::nullopt, .discontinuity = true},
  };
  for (const Sample& sample : samples) EXPECT_EQ(graph.source.Send(sample), S_OK);
  samples[2].times = samples[1].times;
  EXPECT_EQ(graph.sink.samples, samples);
}

TEST(Streaming, DropsEmptyAndOversizedSamplesAndMarksTheGap) {
  TestGraph graph(4, 2);
  for (const size_t length : {0, 25}) {
    graph.sink.samples.clear();
    for (const Bytes& bytes : {Bytes(length), kFrame, kFrame}) EXPECT_EQ(graph.source.Send({bytes}), S_OK);
    EXPECT_EQ(graph.sink.samples, (std::vector<Sample>{{.bytes = kFrame, .discontinuity = true}, {kFrame}}));
  }
}

TEST(Streaming, PassesEventsDownAndQualityAndRefusalsUp) {
  TestGraph graph(4, 2);
  graph.input->BeginFlush();
  EXPECT_EQ(graph.source.Send({kFrame}), S_FALSE);
  graph.input->EndFlush();
  graph.input->NewSegment(10, 20, 2);
  EXPECT_EQ(graph.Process(kFrame), kFrame);
  graph.input->EndOfStream();
  EXPECT_EQ(graph.sink.events, (std::vector<std::string>{"begin flush", "end flush", "segment 10 20 2.000000",
                                                         "end of stream"}));

  EXPECT_EQ(graph.sink.PassNotify({Famine, 500, 1234, 0}), S_OK);
  EXPECT_EQ(graph.source.reportedLateness, std::vector<REFERENCE_TIME>{1234});

  graph.sink.onReceive = [](IMediaSample*) { return E_ABORT; };
  EXPECT_EQ(graph.source.Send({kFrame}), E_ABORT);
  graph.filter->Stop();
  EXPECT_EQ(graph.source.Send({kFrame}), VFW_E_WRONG_STATE);
}

TEST(Streaming, WithoutAnInputTheStreamEndsAtOnce) {
  TestGraph graph(4, 2);
  graph.Stop();
  graph.source.Disconnect();
  graph.input->Disconnect();
  graph.Run();
  EXPECT_EQ(graph.sink.events, std::vector<std::string>{"end of stream"});
}

TEST(Streaming, FlushAndStopGetThroughToAThreadThatWaitsForABuffer) {
  TestGraph graph(4, 2);
  ComPtr<IMediaSample> held;
  graph.sink.onReceive = [&](IMediaSample* sample) { return held = sample, S_OK; };
  ASSERT_EQ(graph.source.Send({kFrame}), S_OK);

  auto blocked = std::async(std::launch::async, [&] { return graph.source.Send({kFrame}); });
  EXPECT_EQ(blocked.wait_for(50ms), std::future_status::timeout);
  EXPECT_EQ(graph.input->BeginFlush(), S_OK);
  EXPECT_EQ(graph.filter->Stop(), S_OK);
  EXPECT_NE(blocked.get(), S_OK);

  held = nullptr;
  graph.sink.onReceive = nullptr;
  ASSERT_EQ(graph.filter->Pause(), S_OK);
  EXPECT_EQ(graph.Process(kFrame), kFrame);
}

TEST(Streaming, StopWaitsForTheSampleUnderWayWhoseReceiverMayStillAskQuestions) {
  TestGraph graph(4, 2);
  std::future<HRESULT> stopping;
  graph.sink.onReceive = [&](IMediaSample*) {
    stopping = std::async(std::launch::async, [&] { return graph.filter->Stop(); });
    for (FILTER_STATE state = State_Running; state != State_Stopped; Sleep(1))
      graph.filter->GetState(0, &state);
    EXPECT_EQ(stopping.wait_for(50ms), std::future_status::timeout);
    CMediaType type;
    EXPECT_EQ(graph.output->ConnectionMediaType(&type), S_OK);
    return graph.output->QueryAccept(&type);
  };
  EXPECT_EQ(graph.source.Send({kFrame}), S_OK);
  EXPECT_EQ(stopping.get(), S_OK);
}

TEST(Streaming, AFormatThatChangesWithASampleIsUsedAndPassedOn) {
  TestGraph graph(4, 2);
  EffectRecord flip = Effect(EFFECT_FLIP_VERTICAL);
  graph.effects->AddEffect(&flip);
  graph.pro->SetStages(1, 0, 0, 0);
  graph.Process(kFrame);

  EXPECT_EQ(graph.source.Send({.bytes = kFrame, .type = Rgb24Type(2, 4)}), VFW_E_INVALIDMEDIATYPE);
  EXPECT_EQ(graph.source.Send({.bytes = {1, 2, 3, 0, 4, 5, 6, 0}, .type = Rgb24Type(1, 2)}), S_OK);
  EXPECT_EQ(graph.sink.samples,
            (std::vector<Sample>{{.bytes = {4, 5, 6, 0, 1, 2, 3, 0}, .type = Rgb24Type(1, 2)}}));
}

}  // namespace
}  // namespace lumaveil::test

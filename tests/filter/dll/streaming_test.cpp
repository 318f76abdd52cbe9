// What a graph expects of any transform filter while it streams.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>

#include "filter/dll/test_graph.h"
#include "lumaveil_filter.h"

namespace lumaveil::test {
namespace {

using namespace std::chrono_literals;

// Drives the filter between a test source and a test sink, and checks what each side sees: return
// codes, samples with their times and flags, events, and quality messages on their way up. The
// sink's onReceive and accepts hooks let a test act from inside a delivery or refuse a type.
// Several tests break the stream on purpose, by unreachable buffers, flushes, stops or unsuitable
// formats, and then send a plain frame to see that it recovers. Tests that block use a second
// thread and a short timeout to show that a call is really waiting.
const Bytes kFrame(24, 7);  // 4 x 2

TEST(Streaming, CarriesTimesAndFlagsOver) {
  TestGraph graph(4, 2);
  std::vector<Sample> samples = {
      {.bytes = kFrame, .times = Interval{-5, 40}, .mediaTimes = Interval{3, 4}, .syncPoint = true},
      {.bytes = kFrame, .times = Interval{40, 80}, .preroll = true},
      {.bytes = kFrame, .times = std::nullopt, .discontinuity = true},
  };
  for (const Sample& sample : samples) EXPECT_EQ(graph.source.Send(sample), S_OK);
  // A sample sent without times is expected to arrive with those of the one before it, here 40 to
  // 80.
  samples[2].times = samples[1].times;
  EXPECT_EQ(graph.sink.samples, samples);
}

// A source's own sample whose buffer cannot be reached: GetPointer fails, or gives null.
class UnreadableSample final : public IMediaSample {
 public:
  // Wraps a real sample, so that everything except the buffer's address is answered as usual.
  UnreadableSample(ComPtr<IMediaSample> readable, HRESULT pointerResult)
      : sample(std::move(readable)), result(pointerResult) {}

  // The address is null whatever the result, so S_OK stands for a sample that claims success and
  // still has no buffer.
  STDMETHODIMP GetPointer(BYTE** buffer) override {
    *buffer = nullptr;
    return result;
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IMediaSample) return E_NOINTERFACE;
    *ppv = static_cast<IMediaSample*>(this);
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local variable because the member is gone once the object has deleted
    // itself.
    const ULONG left = --references;
    if (left == 0) delete this;
    return left;
  }
  STDMETHODIMP_(LONG) GetSize() override { return sample->GetSize(); }
  STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override {
    return sample->GetTime(start, stop);
  }
  STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override {
    return sample->SetTime(start, stop);
  }
  STDMETHODIMP IsSyncPoint() override { return sample->IsSyncPoint(); }
  STDMETHODIMP SetSyncPoint(BOOL value) override { return sample->SetSyncPoint(value); }
  STDMETHODIMP IsPreroll() override { return sample->IsPreroll(); }
  STDMETHODIMP SetPreroll(BOOL value) override { return sample->SetPreroll(value); }
  STDMETHODIMP_(LONG) GetActualDataLength() override { return sample->GetActualDataLength(); }
  STDMETHODIMP SetActualDataLength(LONG length) override { return sample->SetActualDataLength(length); }
  STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override { return sample->GetMediaType(type); }
  STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override { return sample->SetMediaType(type); }
  STDMETHODIMP IsDiscontinuity() override { return sample->IsDiscontinuity(); }
  STDMETHODIMP SetDiscontinuity(BOOL value) override { return sample->SetDiscontinuity(value); }
  STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* end) override {
    return sample->GetMediaTime(start, end);
  }
  STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* end) override {
    return sample->SetMediaTime(start, end);
  }

 private:
  const ComPtr<IMediaSample> sample;
  const HRESULT result;
  // Starts at zero, so the object has no owner until a holder calls AddRef.
  std::atomic<ULONG> references = 0;
};

HRESULT SendUnreadable(TestGraph& graph, HRESULT pointerResult) {
  ComPtr<IMediaSample> buffer;
  if (const HRESULT result = graph.source.GetDeliveryBuffer(buffer.Put(), nullptr, nullptr, 0);
      FAILED(result))
    return result;
  // The length is that of a whole frame, so the missing address is the only thing wrong with the
  // sample.
  buffer->SetActualDataLength(kFrame.size());
  return graph.source.Deliver(ComPtr<IMediaSample>(new UnreadableSample(buffer, pointerResult)).Get());
}

TEST(Streaming, DropsSamplesThatHoldNoFrameAndMarksTheGap) {
  TestGraph graph(4, 2);
  graph.Process(Bytes(24, 99));  // The output buffer would still hold this frame.
  const std::function<HRESULT()> holdingNoFrame[] = {
      [&] { return graph.source.Send({Bytes()}); },
      [&] { return graph.source.Send({Bytes(25)}); },
      [&] { return SendUnreadable(graph, E_FAIL); },
      [&] { return SendUnreadable(graph, S_OK); },
  };
  for (const auto& send : holdingNoFrame) {
    SCOPED_TRACE(testing::Message() << "case " << &send - holdingNoFrame);
    graph.sink.samples.clear();
    // Dropping a sample is no error to the source, which would otherwise stop sending.
    EXPECT_EQ(send(), S_OK);
    // Two frames, because only the first one after the gap may carry the discontinuity flag.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(graph.source.Send({kFrame}), S_OK);
    EXPECT_EQ(graph.sink.samples, (std::vector<Sample>{{.bytes = kFrame, .discontinuity = true}, {kFrame}}));
  }
}

// Only an allocator downstream could hand out such an output sample, so this goes to the transform itself.
TEST(Streaming, NothingIsDeliveredIntoAnOutputBufferThatCannotBeReached) {
  ComPtr<IUnknown> owner;
  CUnknown* const made = CLumaveilFilter::CreateInstance(nullptr, nullptr);
  // From here owner holds the filter, and made is only a plain pointer to the same object.
  ASSERT_EQ(HandOut(made, IID_IUnknown, owner.PutVoid()), S_OK);
  ComPtr<IMemAllocator> allocator;
  ASSERT_EQ(allocator.Create(CLSID_MemoryAllocator), S_OK);
  // Two buffers, since the input and the output sample are held at the same time. With one, the
  // second GetBuffer would wait for ever.
  ALLOCATOR_PROPERTIES wanted{.cBuffers = 2, .cbBuffer = 24, .cbAlign = 1, .cbPrefix = 0}, granted;
  ASSERT_EQ(allocator->SetProperties(&wanted, &granted), S_OK);
  // An allocator hands out no buffers before it is committed.
  ASSERT_EQ(allocator->Commit(), S_OK);
  ComPtr<IMediaSample> in, out;
  ASSERT_EQ(allocator->GetBuffer(in.Put(), nullptr, nullptr, 0), S_OK);
  ASSERT_EQ(allocator->GetBuffer(out.Put(), nullptr, nullptr, 0), S_OK);
  for (const HRESULT pointerResult : {E_FAIL, S_OK}) {
    const ComPtr<IMediaSample> unreadable = new UnreadableSample(out, pointerResult);
    // S_FALSE from Transform tells the base class not to deliver the output sample, without
    // treating that as an error.
    EXPECT_EQ(static_cast<CLumaveilFilter*>(made)->Transform(in.Get(), unreadable.Get()), S_FALSE);
  }
}

TEST(Streaming, PassesEventsDownAndQualityAndRefusalsUp) {
  TestGraph graph(4, 2);
  graph.input->BeginFlush();
  // During a flush samples are turned away with S_FALSE, which is not a failure code, and the sink
  // gets none of them.
  EXPECT_EQ(graph.source.Send({kFrame}), S_FALSE);
  graph.input->EndFlush();
  graph.input->NewSegment(10, 20, 2);
  EXPECT_EQ(graph.Process(kFrame), kFrame);
  graph.input->EndOfStream();
  EXPECT_EQ(graph.sink.events, (std::vector<std::string>{"begin flush", "end flush", "segment 10 20 2.000000",
                                                         "end of stream"}));

  // The sink's complaint travels against the stream. The third member is the lateness, and that is
  // what the source notes.
  EXPECT_EQ(graph.sink.PassNotify({Famine, 500, 1234, 0}), S_OK);
  EXPECT_EQ(graph.source.reportedLateness, std::vector<REFERENCE_TIME>{1234});

  graph.sink.onReceive = [](IMediaSample*) { return E_ABORT; };
  // The sink's own code has to come back unchanged, so that the source learns why it was refused.
  EXPECT_EQ(graph.source.Send({kFrame}), E_ABORT);
  graph.filter->Stop();
  EXPECT_EQ(graph.source.Send({kFrame}), VFW_E_WRONG_STATE);
}

TEST(Streaming, QualityMessagesGoToASinkThatIsSetOnEitherPin) {
  // The second graph carries no frames. Only its source is used, as a receiver of quality messages
  // outside the first graph.
  TestGraph graph(4, 2), manager;
  for (const auto& pin : {graph.input, graph.output}) {
    EXPECT_EQ(pin.As<IQualityControl>()->SetSink(&manager.source), S_OK);
    graph.sink.PassNotify({Famine, 500, 1, 0});
    // Without a sink the messages go upstream again. Lateness 1 is sent while the manager is set
    // and 2 after it is removed, so each list shows whether a message went astray.
    pin.As<IQualityControl>()->SetSink(nullptr);
    graph.sink.PassNotify({Famine, 500, 2, 0});
  }
  EXPECT_EQ(manager.source.reportedLateness, (std::vector<REFERENCE_TIME>{1, 1}));
  EXPECT_EQ(graph.source.reportedLateness, (std::vector<REFERENCE_TIME>{2, 2}));
}

TEST(Streaming, ABatchIsTakenUpToTheFirstRefusal) {
  TestGraph graph(4, 2);
  ComPtr<IMediaSample> sample;
  ASSERT_EQ(graph.source.GetDeliveryBuffer(sample.Put(), nullptr, nullptr, 0), S_OK);
  sample->SetActualDataLength(kFrame.size());
  // One sample can stand in the batch several times because the filter copies it into an output
  // buffer of its own.
  IMediaSample* batch[] = {sample.Get(), sample.Get(), nullptr, sample.Get()};
  const auto transport = graph.input.As<IMemInputPin>();
  LONG processed = -1;
  EXPECT_EQ(transport->ReceiveMultiple(batch, 1, &processed), S_OK);
  EXPECT_EQ(processed, 1);
  EXPECT_EQ(transport->ReceiveMultiple(batch, 4, &processed), E_POINTER);
  // The null entry ends the batch after two samples, and the fourth entry is not tried. With the
  // single sample of the first call, that makes the three at the sink.
  EXPECT_EQ(processed, 2);
  EXPECT_EQ(graph.sink.samples.size(), 3u);
}

TEST(Streaming, WithoutAnInputTheStreamEndsAtOnce) {
  TestGraph graph(4, 2);
  // Pins can only be disconnected while the filter is stopped.
  graph.Stop();
  graph.source.Disconnect();
  graph.input->Disconnect();
  graph.Run();
  // Nobody upstream is left to end the stream, so the filter must do it, or a renderer would wait
  // for data that never comes.
  EXPECT_EQ(graph.sink.events, std::vector<std::string>{"end of stream"});
}

TEST(Streaming, FlushAndStopGetThroughToAThreadThatWaitsForABuffer) {
  TestGraph graph(4, 2);
  ComPtr<IMediaSample> held;
  // Keeping the sample keeps its buffer out of the allocator, so the next Send finds none free.
  graph.sink.onReceive = [&](IMediaSample* sample) { return held = sample, S_OK; };
  ASSERT_EQ(graph.source.Send({kFrame}), S_OK);

  auto blocked = std::async(std::launch::async, [&] { return graph.source.Send({kFrame}); });
  // The timeout shows that the thread is waiting. Without it, the calls below might run before
  // there is anything to release.
  EXPECT_EQ(blocked.wait_for(50ms), std::future_status::timeout);
  EXPECT_EQ(graph.input->BeginFlush(), S_OK);
  // Both calls are made while the other thread may still be inside the filter, so neither may wait
  // for a buffer that only this test can give back.
  EXPECT_EQ(graph.filter->Stop(), S_OK);
  EXPECT_NE(blocked.get(), S_OK);

  // The buffer has to go back first, or the frame sent after the restart would wait for it again.
  held = nullptr;
  graph.sink.onReceive = nullptr;
  ASSERT_EQ(graph.filter->Pause(), S_OK);
  EXPECT_EQ(graph.Process(kFrame), kFrame);
}

TEST(Streaming, StopWaitsForTheSampleUnderWayWhoseReceiverMayStillAskQuestions) {
  TestGraph graph(4, 2);
  // Lives outside the handler because a future from std::async waits in its destructor. Inside, it
  // would wait for Stop, which waits for the handler to return.
  std::future<HRESULT> stopping;
  graph.sink.onReceive = [&](IMediaSample*) {
    stopping = std::async(std::launch::async, [&] { return graph.filter->Stop(); });
    // The state already reads as stopped while Stop has yet to return, so this loop ends only once
    // Stop is under way.
    for (FILTER_STATE state = State_Running; state != State_Stopped; Sleep(1))
      graph.filter->GetState(0, &state);
    EXPECT_EQ(stopping.wait_for(50ms), std::future_status::timeout);
    CMediaType type;
    // These questions are asked while Stop is waiting for this very delivery. If they needed a
    // lock that Stop holds, neither thread could go on.
    EXPECT_EQ(graph.output->ConnectionMediaType(&type), S_OK);
    // The answer becomes the result of the delivery, so the S_OK expected from Send covers it too.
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

  const CMediaType narrower = Rgb24Type(1, 2);
  EXPECT_EQ(graph.input->QueryAccept(&narrower), S_OK);
  EXPECT_EQ(graph.source.Send({.bytes = {1, 2, 3, 0, 4, 5, 6, 0}, .type = narrower}), S_OK);
  // A row of one pixel takes four bytes, so the flip swaps 1 2 3 with 4 5 6. The new type travels
  // on the output sample, which is how the sink hears of it.
  EXPECT_EQ(graph.sink.samples, (std::vector<Sample>{{.bytes = {4, 5, 6, 0, 1, 2, 3, 0}, .type = narrower}}));

  graph.sink.samples.clear();
  // This sample has a type but no frame. It is dropped, yet its type must take effect, or the 24
  // bytes that follow would be read as 1 x 2.
  EXPECT_EQ(graph.source.Send({.bytes = {}, .type = Rgb24Type(4, 2)}), S_OK);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(graph.source.Send({kFrame}), S_OK);
  EXPECT_EQ(
      graph.sink.samples,
      (std::vector<Sample>{{.bytes = kFrame, .discontinuity = true, .type = Rgb24Type(4, 2)}, {kFrame}}))
      << "the type of a dropped sample goes with the next one";
}

// The reasons of the EC_ERRORABORT events that the graph has queued.
std::vector<HRESULT> TakeErrors(TestGraph& graph) {
  std::vector<HRESULT> errors;
  const auto events = graph.graph.As<IMediaEvent>(IID_IMediaEvent);
  LONG code = 0;
  // A timeout of 0 makes GetEvent return at once when the queue is empty. Events of other kinds
  // are taken out and ignored, so the next call finds only newer ones.
  for (LONG_PTR first = 0, second = 0; events->GetEvent(&code, &first, &second, 0) == S_OK;) {
    if (code == EC_ERRORABORT) errors.push_back(static_cast<HRESULT>(first));
  }
  return errors;
}

TEST(Streaming, AFormatThatTheOutputCannotFollowEndsTheStreamUntilAFlushOrAStop) {
  // The graph is connected for 4 x 2, which takes 24 bytes. 5 x 2 needs 32, and a width of
  // INT32_MAX overflows 32 bits once it is multiplied by three.
  CMediaType unsized = Rgb24Type(5, 2), vast = Rgb24Type(4, 2);
  unsized.bFixedSizeSamples = FALSE;
  BitmapOf(vast).biWidth = INT32_MAX;
  const struct {
    CMediaType type;
    // The sink refuses only 2 x 2, which at 16 bytes would fit. 6 x 2 takes 40 bytes and 2 x 4
    // takes 32, so those fail although the sink would accept them.
    bool sinkAccepts;
  } cases[] = {{Rgb24Type(6, 2), true},
               {unsized, true},
               {vast, true},
               {Rgb24Type(2, 2), false},
               {Rgb24Type(2, 4), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    TestGraph graph(4, 2);
    graph.sink.accepts = [&](const CMediaType&) { return c.sinkAccepts; };
    EXPECT_EQ(graph.input->QueryAccept(&c.type), S_FALSE);
    // Each way of recovering gets its own round on the same graph, so the second round also shows
    // that the first left nothing broken.
    for (const bool flush : {true, false}) {
      // Cleared in each round, because the flush and the good frame of the round before leave
      // their own traces in the sink.
      graph.sink.events.clear();
      graph.sink.samples.clear();
      EXPECT_EQ(graph.source.Send({.bytes = kFrame, .type = c.type}), VFW_E_INVALIDMEDIATYPE);
      // The first refusal names the type. After it even a plain frame is refused, with the code
      // for a stream that has already failed.
      EXPECT_EQ(graph.source.Send({kFrame}), VFW_E_RUNTIME_ERROR);
      graph.input->EndOfStream();
      // The sink must hear of the end exactly once, although the source still calls EndOfStream
      // after the failure.
      EXPECT_EQ(graph.sink.events, std::vector<std::string>{"end of stream"});
      EXPECT_EQ(TakeErrors(graph), std::vector<HRESULT>{VFW_E_INVALIDMEDIATYPE});

      flush ? graph.input->BeginFlush() : graph.filter->Stop();
      flush ? graph.input->EndFlush() : graph.filter->Pause();
      // The type that the pin has is no change, whatever the sink says.
      EXPECT_EQ(graph.source.Send({.bytes = kFrame, .type = Rgb24Type(4, 2)}), S_OK);
      // The expected sample has no type and no discontinuity flag, so nothing of the failed format
      // is left over.
      EXPECT_EQ(graph.sink.samples, std::vector<Sample>{{kFrame}});
    }
  }
}

}  // namespace
}  // namespace lumaveil::test

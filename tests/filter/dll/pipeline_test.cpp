// What happens to a sample on its way through the DLL.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <thread>

#include "core/memory.h"
#include "filter/dll/test_graph.h"
#include "pixels/frame.h"

// Sends small frames of known bytes through the filter in a test graph and compares what comes
// out, byte for byte. The stages run over each frame in turn: the effects in their slots, the
// motion comparison, then the host's RGB24 and RGB32 callbacks. Host puts a test's own handlers
// behind the plain function pointers that the filter calls, and records the motion reports. Later
// tests check what the stages share across frames and threads: locks, the reference frame and the
// effect list.
extern "C" void ThrowAsVisualCpp(int* destroyed);
// That function's object file refers to the table of the other runtime's type_info, which nothing reads.
void* typeInfoTable asm("\"??_7type_info@@6B@\"");

namespace lumaveil::test {
namespace {

// Counts up from 1 and wraps from 255 to 0, so neighbouring bytes differ and a shifted or swapped
// one shows.
Bytes Counting(size_t count) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), 1);
  return bytes;
}

// The record is this function's own copy and is gone when it returns, so the list has to keep the
// contents and not the address.
void Add(TestGraph& graph, EffectRecord record) { EXPECT_EQ(graph.effects->AddEffect(&record), S_OK); }

TEST(Pipeline, WithEveryStageOffTheOutputIsTheInput) {
  TestGraph graph;
  Add(graph, Effect(EFFECT_INVERT));
  // Rows are padded to a multiple of four bytes: one of 322 pixels takes 966 bytes and is stored
  // in 968. A negative height means that the top row comes first.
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
  // The four switches are, in order, the effects, the motion stage, the RGB24 callback and the
  // RGB32 callback.
  graph.pro->SetStages(1, 0, 0, 0);
  Add(graph, Effect(EFFECT_MIRROR_TOP_HALF));
  // With a height of -2 the first row is the top one, so 1 2 3 replaces 4 5 6, while the padding
  // bytes 91 and 92 stay where they were.
  EXPECT_EQ(graph.Process(padded), (Bytes{1, 2, 3, 91, 1, 2, 3, 92}));
  // Six bytes are too few for two padded rows of four, but are just enough for two rows of three.
  EXPECT_EQ(graph.Process(packed), (Bytes{1, 2, 3, 1, 2, 3}));

  // A positive height puts the bottom row first, so now 4 5 6 is the top half that gets copied.
  graph.Start(Rgb24Type(1, 2));
  EXPECT_EQ(graph.Process(padded), (Bytes{4, 5, 6, 91, 4, 5, 6, 92}));
}

TEST(Pipeline, ASampleThatHoldsNoWholePictureIsOnlyCopied) {
  TestGraph graph(4, 2);
  graph.pro->SetStages(1, 1, 1, 1);
  Add(graph, Effect(EFFECT_INVERT));
  // A 4 x 2 picture takes 24 bytes, so this sample is one short and no stage may touch it.
  EXPECT_EQ(graph.Process(Counting(23)), Counting(23));

  // INT32_MIN has no positive counterpart, and 65536 x 65536 is 2^32, which is 0 in 32 bits:
  // careless arithmetic would find that such a picture fits into 24 bytes.
  for (const auto& [width, height] : {std::pair{0, 2}, {4, 0}, {INT32_MIN, INT32_MIN}, {65536, 65536}}) {
    CMediaType type = Rgb24Type(4, 2);
    BitmapOf(type).biWidth = width;
    BitmapOf(type).biHeight = height;
    graph.Start(type);
    EXPECT_EQ(graph.Process(Counting(24)), Counting(24)) << width << " x " << height;
  }
}

TEST(EffectList, RecordsAreCopiedIntoTheirSlotsAndRunInThatOrder) {
  TestGraph graph(1, 1);
  graph.pro->SetStages(1, 0, 0, 0);
  const auto result = [&] { return graph.Process({10, 20, 30}); };
  EffectRecord invert = Effect(EFFECT_INVERT, 49), keep = Effect(EFFECT_KEEP_RED, 3);

  // Slots run from 0 to 49. Ids on either side, like null records, are ignored but still answered
  // with S_OK.
  Add(graph, Effect(EFFECT_INVERT, -1));
  Add(graph, Effect(EFFECT_INVERT, 50));
  EXPECT_EQ(graph.effects->AddEffect(nullptr), S_OK);
  EXPECT_EQ(graph.effects->UpdateEffect(nullptr), S_OK);
  EXPECT_EQ(graph.effects->RemoveEffect(INT32_MIN), S_OK);
  Add(graph, keep);
  graph.effects->UpdateEffect(&invert);
  EXPECT_EQ(result(), (Bytes{0, 0, 30})) << "only AddEffect fills a slot";

  Add(graph, invert);
  // Slot 3 runs before slot 49: keeping red gives 0 0 30, and inverting gives 256 minus the value,
  // at most 255. The other order would give 0 0 226.
  EXPECT_EQ(result(), (Bytes{255, 255, 226}));
  graph.effects->RemoveEffect(keep.id);
  EXPECT_EQ(result(), (Bytes{246, 236, 226}));
  keep.type = EFFECT_KEEP_BLUE;
  // A removed slot can be brought back by an update, unlike one that was never filled or that
  // ClearEffects has emptied.
  graph.effects->UpdateEffect(&keep);
  EXPECT_EQ(result(), (Bytes{246, 255, 255}));

  graph.effects->ClearEffects();
  graph.effects->UpdateEffect(&keep);
  EXPECT_EQ(result(), (Bytes{10, 20, 30}));
}

// Callbacks that run whatever a test gives them.
struct Host {
  // The buffer and the flag are the filter's own, so a handler's writes reach it directly. Neither
  // may be used after the call.
  struct Call {
    int32_t id;
    std::span<uint8_t> buffer;
    std::pair<int32_t, int32_t> size;
    Interval times;
    int32_t& changed;

    Bytes Contents() const { return {buffer.begin(), buffer.end()}; }
  };
  using OnFrame = std::function<void(const Call&)>;

  // The filter is given this object's bare address, so a Host must stay in place for as long as
  // frames are sent.
  explicit Host(TestGraph& graph) {
    graph.pro->SetStages(1, 1, 1, 1);
    graph.pro->SetCallbackContext(this);
    graph.pro->SetFrameCallbackRGB24(Forward<&Host::rgb24>);
    graph.pro->SetFrameCallbackRGB32(Forward<&Host::rgb32>);
    graph.motion->SetMotionCallbackContext(this);
    graph.motion->SetMotionCallback([](void* host, uint8_t*, int32_t cellCount, int32_t level) {
      // Noted before the handler runs, so that a handler that throws still leaves its report.
      static_cast<Host*>(host)->reports.emplace_back(cellCount, level);
      static_cast<Host*>(host)->motion();
    });
  }

  // The handler is a template argument because the filter takes a plain function pointer, which
  // can't carry a capture.
  template <OnFrame Host::*Handler>
  static void Forward(void* host, int32_t id, uint8_t* buffer, int32_t byteSize, int32_t width,
                      int32_t height, int64_t start, int64_t stop, int32_t* changed) {
    (static_cast<Host*>(host)->*Handler)(
        {id, {buffer, buffer + byteSize}, {width, height}, {start, stop}, *changed});
  }

  using Reports = std::vector<std::pair<int, int>>;  // Cell count and level.
  OnFrame rgb24 = [](const Call&) {};
  OnFrame rgb32 = [](const Call&) {};
  std::function<void()> motion = [] {};
  Reports reports;
};

TEST(Callbacks, SeeTheFinishedFrameAndMayChangeIt) {
  TestGraph graph(1, -2);
  Host host(graph);
  Add(graph, Effect(EFFECT_KEEP_RED));
  graph.pro->SetCallbackId(77);
  std::vector<Bytes> seen;
  int32_t takeBack = 0;
  const auto look = [&](const Host::Call& call) {
    // The height arrives as 2 although the type says -2, and the flag is 0 on entry.
    EXPECT_EQ(std::tuple(call.id, call.size, call.times, call.changed),
              std::tuple(77, std::pair(1, 2), Interval(5, 9), 0));
    seen.push_back(call.Contents());
  };
  host.rgb24 = [&](const Host::Call& call) {
    look(call);
    call.buffer[0] = 24;
  };
  host.rgb32 = [&](const Host::Call& call) {
    look(call);
    call.buffer[1] = call.buffer[3] = 32;
    call.changed = takeBack;
  };

  // The RGB32 copy is made at the first frame, when the heap holds many freed blocks of its size that held
  // other bytes; every other one stays in use, so that the freed ones are not merged into larger blocks.
  std::vector<px::AlignedBlock<uint8_t>> used(64);
  for (auto& block : used) {
    block = px::AlignedBlock<uint8_t>(2 * kRgb32PixelBytes);
    // Were the fourth byte of each pixel not cleared in the new copy, 0xEE would turn up where the
    // second entry of seen has 0.
    std::fill_n(block.get(), 2 * kRgb32PixelBytes, 0xEE);
  }
  for (size_t i = 0; i < used.size(); i += 2) used[i] = {};
  EXPECT_EQ(graph.Process(Counting(6), {5, 9}), (Bytes{24, 0, 3, 0, 0, 6}));
  graph.pro->SetCallbackFlip(1);
  takeBack = 1;
  // The flip shows the RGB24 callback the bottom row first, so its 24 lands in the second row. The
  // RGB32 callback still gets the top row first, and its 32 at index 1 is taken over because it
  // set the flag. The 32 it wrote at index 3 in the frame before is still there when it looks
  // again.
  EXPECT_EQ(graph.Process(Counting(6), {5, 9}), (Bytes{0, 32, 3, 24, 0, 6}));
  EXPECT_EQ(
      seen,
      (std::vector<Bytes>{
          {0, 0, 3, 0, 0, 6}, {24, 0, 3, 0, 0, 0, 6, 0}, {0, 0, 6, 0, 0, 3}, {0, 0, 3, 32, 24, 0, 6, 0}}));
}

TEST(Callbacks, AnExceptionOfEitherCompilerEndsOnlyItsStageAndTheFlipsAreUndone) {
  int destroyed = 0;
  const std::function<void()> throwers[] = {[] { throw 1; }, [&] { ThrowAsVisualCpp(&destroyed); }};
  for (const auto& fail : throwers) {
    TestGraph graph(3, 3);
    Host host(graph);
    graph.pro->SetCallbackFlip(1);
    int rgb24Calls = 0, rgb32Calls = 0;
    host.motion = fail;
    host.rgb24 = [&](const Host::Call&) {
      if (++rgb24Calls < 3) fail();
    };
    host.rgb32 = [&](const Host::Call& call) {
      // The flag asks for the change to be taken over, but the throw that follows must prevent
      // that.
      call.buffer[0] = call.changed = ++rgb32Calls;
      fail();
    };
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(graph.Process(Counting(36)), Counting(36));
    // Three frames make two comparisons, as the first has nothing before it. The RGB24 handler
    // throws twice, which skips the RGB32 callback for those frames, so that one runs only in the
    // third.
    EXPECT_EQ(std::tuple(host.reports.size(), rgb24Calls, rgb32Calls), std::tuple(2u, 3, 1));
    // Another thread has to do this, since a lock that its owner may take again would not hold
    // this one up.
    std::thread([&] { graph.filter->Stop(); }).join();  // No lock is left held.
  }
  // Only the second thrower counts here: two motion, two RGB24 and one RGB32 throw, each adding 2.
  EXPECT_EQ(destroyed, 2 * 5);
}

// The process's last handler gets the fault, mends its cause and lets the callback go on.
TEST(Callbacks, AHardwareFaultIsLeftToTheHost) {
  // Aligned to a page and filling it, so that the protection hits no other variable. It is
  // volatile so that the read really happens.
  alignas(4096) static volatile uint8_t page[4096];
  static const auto protect = [](DWORD access) {
    VirtualProtect(const_cast<uint8_t*>(page), sizeof page, access, &access);
  };
  const auto previous = SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG {
    protect(PAGE_READWRITE);
    return EXCEPTION_CONTINUE_EXECUTION;
  });
  TestGraph graph(1, 1);
  Host host(graph);
  host.rgb24 = [](const Host::Call& call) {
    protect(PAGE_NOACCESS);
    call.buffer[0] = page[0];
  };
  // The repeated read finds the page's initial 0. Had the filter swallowed the fault, the first
  // byte would still be 1.
  EXPECT_EQ(graph.Process({1, 2, 3}), (Bytes{0, 2, 3}));
  SetUnhandledExceptionFilter(previous);
}

TEST(Callbacks, MayWaitForAnotherThreadThatConfiguresTheFilter) {
  TestGraph graph(8, 8);
  Host host(graph);
  const auto configure = [&] {
    graph.effects->ClearEffects();
    graph.motion->SetGridColumns(2);
    graph.pro->SetFrameCallbackRGB32(nullptr);
  };
  // Joining inside the callback would hang if the filter called it while holding a lock that one
  // of these setters needs.
  host.motion = [&] { std::thread(configure).join(); };
  host.rgb24 = [&](const Host::Call&) { std::thread(configure).join(); };
  host.rgb32 = [](const Host::Call&) { ADD_FAILURE() << "called after its removal"; };
  for (int frame = 0; frame < 2; ++frame) graph.Process(Bytes(192));
  // The first frame set two columns, which with the eight default rows makes 16 cells. Equal
  // frames give level 0.
  EXPECT_EQ(host.reports, (Host::Reports{{16, 0}}));
}

TEST(MotionStage, FollowsItsSettings) {
  TestGraph graph(1, 1);
  Host host(graph);
  graph.motion->SetCompareInterval(100);
  graph.Process({10, 10, 10});
  graph.motion->SetDiffChannels(1, 0, 0, 0);
  graph.motion->SetGridRows(3);
  graph.motion->SetHighlightEnabled(1);
  // Red differs from the first frame by 90, and a third of that is the reported 30. The highlight
  // leaves only the red of a moving cell.
  EXPECT_EQ(graph.Process({1, 2, 100}), (Bytes{0, 0, 100}));
  graph.motion->SetDiffChannels(0, 0, 1, 0);
  graph.motion->SetGridColumns(2);
  graph.motion->SetHighlightColor(1);
  graph.motion->SetHighlightThreshold(19);
  graph.motion->SetDropMovingFrames(1);
  // Blue is 60 away from the first frame, which is still the reference, so the level is 20. The
  // frame is dropped in favour of the reference, whose green 10 is what the highlight leaves.
  EXPECT_EQ(graph.Process({70, 2, 3}), (Bytes{0, 10, 0}));
  graph.motion->SetMotionThreshold(20);
  // Level 20 does not exceed a threshold of 20, so the new frame is kept, but it does exceed 19
  // and is still highlighted.
  EXPECT_EQ(graph.Process({70, 2, 3}), (Bytes{0, 2, 0}));
  graph.pro->SetStages(1, 0, 1, 1);
  EXPECT_EQ(graph.Process({70, 2, 3}), (Bytes{70, 2, 3}));
  EXPECT_EQ(host.reports, (Host::Reports{{24, 30}, {6, 20}, {6, 20}}));
}

TEST(Pipeline, StateOutlivesAStopButNotAChangeOfSize) {
  TestGraph graph(4, 2);
  Host host(graph);
  Add(graph, Effect(EFFECT_GRAYSCALE));
  graph.Process(Bytes(24, 0));
  graph.Start(Rgb24Type(4, 2));
  graph.Process(Bytes(24, 0));
  EXPECT_EQ(host.reports.size(), 1u);

  graph.Start(Rgb24Type(400, 300));
  for (int frame = 0; frame < 2; ++frame) graph.Process(Bytes(360'000, 200));
  // Only the second large frame adds a report, so the black 4 x 2 picture was not compared with a
  // frame of another size.
  EXPECT_EQ(host.reports, (Host::Reports{{64, 0}, {64, 0}}));
}

// Slot 49 is only ever enabled while slot 0 is, so no frame may show it alone.
TEST(Pipeline, AFrameShowsTheListAsItStoodBetweenTwoEdits) {
  TestGraph graph(160, 120);
  graph.pro->SetStages(1, 0, 0, 0);
  // Slot 25 runs between the other two and takes time, so an edit is likely to fall in the middle
  // of a frame. On a picture of one colour the wave changes nothing.
  EffectRecord slowAndHarmless = Effect(EFFECT_WAVE, 25);
  slowAndHarmless.waveAmplitude = slowAndHarmless.wavePeriod = 5;
  // Declared after the graph, so it is stopped and joined before the graph goes, even when the
  // assertion returns early.
  const std::jthread editor([&](std::stop_token token) {
    while (!token.stop_requested()) {
      graph.effects->ClearEffects();
      Add(graph, slowAndHarmless);
      Sleep(1);
      Add(graph, Effect(EFFECT_KEEP_RED, 0));
      Add(graph, Effect(EFFECT_INVERT, 49));
      Sleep(1);
    }
  });
  // Inverting 10 gives 246. With slot 0 in front the result is 255, with slot 0 alone it is 0, and
  // with neither it stays 10.
  for (int frame = 0; frame < 300; ++frame) ASSERT_NE(graph.Process(Bytes(57'600, 10)).front(), 246);
}

}  // namespace
}  // namespace lumaveil::test

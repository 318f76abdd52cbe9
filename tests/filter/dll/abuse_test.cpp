// The DLL under a host that does everything at once, and for a long time. Seeded and bounded.
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>

#include "filter/dll/test_graph.h"
#include "filter/overlay/pictures.h"
#include "filter/pixels/wild_records.h"

namespace lumaveil::test {
namespace {

constexpr LONGLONG kFrameTime = 400'000;

// The filter only reads the strings that it is given, and never asks for a BSTR's length.
BSTR String(const wchar_t* text) { return const_cast<BSTR>(text); }

// Makes one configuration call after another, with any values. Its callbacks do so too.
class Meddler {
 public:
  Meddler(TestGraph& victim, BSTR pictureName, uint32_t seed)
      : graph(victim), picture(pictureName), random(seed) {}

  void ReceiveCallbacks() {
    graph.pro->SetCallbackContext(this);
    graph.motion->SetMotionCallbackContext(this);
    graph.pro->SetFrameCallbackRGB24(OnFrame);
    graph.pro->SetFrameCallbackRGB32(OnFrame);
    graph.motion->SetMotionCallback(OnMotion);
  }

  void Meddle() {
    // Most calls edit a few slots, so that they meet what the stream is using.
    const int32_t id = random.one_of({random.between(0, 7), random.between(0, 7), Wild()});
    EffectRecord record = Record(id);
    const int32_t choice = random.between(0, 99);
    const HRESULT result = choice < 30   ? graph.effects->AddEffect(&record)
                           : choice < 55 ? graph.effects->UpdateEffect(&record)
                           : choice < 65 ? graph.effects->RemoveEffect(id)
                           : choice < 66 ? graph.effects->ClearEffects()
                                         : ChangeSetting();
    EXPECT_EQ(result, S_OK);
  }

  int frameCallbacks = 0;
  int motionCallbacks = 0;

 private:
  static void OnFrame(void* context, int32_t, uint8_t* buffer, int32_t bytes, int32_t, int32_t, int64_t,
                      int64_t, int32_t* changed) {
    auto& self = *static_cast<Meddler*>(context);
    ++self.frameCallbacks;
    self.Meddle();
    buffer[0] = buffer[bytes - 1];
    *changed = self.Switch();
  }

  static void OnMotion(void* context, uint8_t* grid, int32_t cells, int32_t level) {
    auto& self = *static_cast<Meddler*>(context);
    ++self.motionCallbacks;
    self.Meddle();
    grid[0] = grid[cells - 1];  // The grid has to outlive a change of its size.
    EXPECT_TRUE(level >= 0 && level <= 255) << level;
  }

  int32_t Wild() { return WildInt(random); }
  int32_t Switch() { return random.between(0, 7); }
  BSTR FileName() {
    return random.one_of<BSTR>({picture, picture, String(L"missing.png"), String(L""), nullptr});
  }

  // A grid of millions of cells is allowed, and would only make the test slow.
  int32_t GridExtent() { return random.one_of({random.between(1, 9), random.between(-3, 200), INT32_MIN}); }

  // Of up to half a million characters; valid until the next call.
  BSTR LongString() {
    longString = random.one_of({L"W", L"W\n", L"@ \t", L"\u0336"});
    for (int doublings = random.between(4, 17); doublings > 0; --doublings) longString += longString;
    return longString.data();
  }

  EffectRecord Record(int32_t id) {
    const int32_t anyType = random.between(-1, kEffectTypeCount);
    EffectRecord record = WildRecord(
        random.one_of({anyType, anyType, anyType, random.between(EFFECT_TEXT, EFFECT_PICTURE)}), id, random);
    record.fileName = FileName();
    TextSettings& text = record.textSettings;
    // Sizes between the usual and the impossible, and long strings. Seldom, since each may take a second.
    for (int32_t* size : {&text.fontSize, &text.boxWidth, &text.boxHeight, &text.effectSize1,
                          &text.effectSize2, &text.shapeWidth, &text.shapeHeight}) {
      if (random.between(0, 15) == 0) *size = random.between(1, 64) << random.between(3, 10);
    }
    text.text = random.one_of<BSTR>({String(L"Lumaveil"), String(L"two\nlines"), String(L""), nullptr});
    if (random.between(0, 7) == 0) text.text = LongString();
    text.fontName =
        random.one_of<BSTR>({String(L"Liberation Sans"), String(L"DejaVu Sans"), String(L"None"), nullptr});
    text.dateTimeFormat = random.one_of<BSTR>({String(L"dddd HH:mm:ss"), String(L"'"), nullptr});
    return record;
  }

  HRESULT ChangeSetting() {
    switch (random.between(0, 13)) {
      case 0: return graph.pro->SetStages(Switch(), Switch(), Switch(), Switch());
      case 1: return graph.pro->SetCallbackFlip(random.between(0, 1));
      case 2: return graph.pro->SetFrameCallbackRGB32(Switch() ? OnFrame : nullptr);
      case 3: return graph.motion->SetGridColumns(GridExtent());
      case 4: return graph.motion->SetGridRows(GridExtent());
      case 5: return graph.motion->SetHighlightEnabled(Wild());
      case 6: return graph.motion->SetHighlightColor(Wild());
      case 7: return graph.motion->SetHighlightThreshold(Wild());
      case 8: return graph.motion->SetDropMovingFrames(Wild());
      case 9: return graph.motion->SetMotionThreshold(Wild());
      case 10: return graph.motion->SetCompareInterval(Wild());
      case 11: return graph.motion->SetDiffChannels(Wild(), Wild(), Wild(), random.between(0, 1));
      case 12: return graph.chroma->SetKeyColor(Wild());
      default: return graph.chroma->SetBackgroundImage(FileName());
    }
  }

  TestGraph& graph;
  const BSTR picture;
  Random random;
  std::wstring longString;
};

Bytes RandomSample(const CMediaType& type, Random& random) {
  Bytes bytes(type.lSampleSize);
  for (uint8_t& byte : bytes) byte = random.sample<uint8_t>();
  return bytes;
}

void StreamWhileOthersMeddle(BSTR picture, uint32_t seed) {
  constexpr PxSize kSizes[] = {{1, 1},   {2, -1},  {1, 9},    {3, 3},  {5, -8},
                               {16, 16}, {33, 12}, {64, -48}, {1, -1}, {162, 90}};
  constexpr int kFramesOfEachSize = 300;

  TestGraph graph;
  Meddler inCallbacks(graph, picture, seed);
  inCallbacks.ReceiveCallbacks();
  graph.pro->SetStages(1, 1, 1, 1);
  std::vector<LONGLONG> arrived;
  graph.sink.onReceive = [&](IMediaSample* sample) {
    REFERENCE_TIME start = -1, stop = -1;
    sample->GetTime(&start, &stop);
    arrived.push_back(start / kFrameTime);
    return S_OK;
  };

  // The other threads keep pace with the stream, so that neither side starves the other.
  std::atomic<int> sent = 0;
  const auto meddle = [&](std::stop_token stop, uint32_t ownSeed) {
    constexpr int kCallsPerFrame = 4;
    Meddler meddler(graph, picture, ownSeed);
    for (int calls = 0; !stop.stop_requested(); Sleep(1)) {
      for (; calls < kCallsPerFrame * sent; ++calls) meddler.Meddle();
    }
  };
  const std::jthread first(meddle, seed + 1), second(meddle, seed + 2);

  Random random(seed);
  for (const PxSize size : kSizes) {
    const CMediaType type = Rgb24Type(size.width, size.height);
    graph.Start(type);
    for (int i = 0; i < kFramesOfEachSize; ++i) {
      const Bytes bytes = RandomSample(type, random);
      const LONGLONG start = kFrameTime * sent++;
      ASSERT_EQ(graph.source.Send({.bytes = bytes, .times = Interval{start, start + kFrameTime}}), S_OK);
    }
  }

  std::vector<LONGLONG> inOrder(sent);
  std::iota(inOrder.begin(), inOrder.end(), 0);
  EXPECT_EQ(arrived, inOrder);
  EXPECT_GT(inCallbacks.frameCallbacks, 0);
  EXPECT_GT(inCallbacks.motionCallbacks, 0);
}

// In all heaps of the process, so those of GDI+ and COM count too.
int64_t HeapBytesInUse() {
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
  int64_t bytes = 0;
  for (DWORD i = 0; i < count; ++i) {
    HeapLock(heaps[i]);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

// Bytes that `work` keeps each time, on average. Some rounds before those fill the platform's own caches.
template <class Work>
double GrowthOf(int rounds, Work work) {
  for (int i = 0; i < rounds / 4; ++i) work();
  const int64_t before = HeapBytesInUse();
  for (int i = 0; i < rounds; ++i) work();
  return static_cast<double>(HeapBytesInUse() - before) / rounds;
}

EffectRecord Clock() {
  EffectRecord record = Effect(EFFECT_TEXT);
  TextSettings& text = record.textSettings;
  text.backgroundTransparent = text.dateTimeMode = 1;
  text.fontSize = 14;
  text.textColor = kYellow;
  text.fontName = String(L"Liberation Sans");
  text.dateTimeFormat = String(L"HH:mm:ss");
  return record;
}

class Abuse : public testing::Test {
 protected:
  Abuse() {
    Dll();
    picture.Fill({24, 16}, kRedColor);
  }

  void TearDown() override { EXPECT_EQ(DllExport<decltype(DllCanUnloadNow)>("DllCanUnloadNow")(), S_OK); }

  PictureFile picture;
};

TEST_F(Abuse, TwoFiltersDeliverEveryFrameInOrderWhileOthersMeddle) {
  const std::jthread other(StreamWhileOthersMeddle, picture.Name(), 100);
  StreamWhileOthersMeddle(picture.Name(), 200);
}

TEST_F(Abuse, TheHeapWalkSeesBlocksSmallAndLarge) {
  for (const int64_t bytes : {100, 5 << 20}) {
    const int64_t before = HeapBytesInUse();
    void* volatile block = std::malloc(bytes);
    EXPECT_GE(HeapBytesInUse() - before, bytes);
    std::free(block);
  }
}

TEST_F(Abuse, FiltersComeAndGoWithoutLeavingMemoryBehind) {
  Random random;
  const Bytes frame = RandomSample(Rgb24Type(64, 48), random);
  const double growth = GrowthOf(100, [&] {
    TestGraph graph(64, 48);
    for (int32_t type = 0; type < kEffectTypeCount; ++type) {
      EffectRecord record = Clock();
      record.type = record.id = type;
      record.fileName = picture.Name();
      record.amount = record.wavePeriod = record.denoiseThreshold = 20;
      record.zoomX = record.zoomY = record.waveAmplitude = 2;
      record.deinterlaceParams = {4, 20, 0.0, 1.0};
      graph.effects->AddEffect(&record);
    }
    graph.chroma->SetBackgroundImage(picture.Name());
    graph.pro->SetStages(1, 1, 1, 1);
    for (int i = 0; i < 3; ++i) EXPECT_NE(graph.Process(frame), frame);
  });
  // Wine's graph manager itself loses a block each time.
  const double emptyGraphs = GrowthOf(100, [] { ComPtr<IFilterGraph>().Create(CLSID_FilterGraphNoThread); });
  EXPECT_LT(growth - emptyGraphs, 1);
}

TEST_F(Abuse, TheDllComesAndGoesWithoutLeavingMemoryBehind) {
  // The other tests keep the DLL itself loaded.
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(Dll(), path, MAX_PATH);
  PictureFile copy;
  ASSERT_TRUE(CopyFileW(path, copy.Name(), FALSE));
  const double growth = GrowthOf(40, [&] { EXPECT_TRUE(FreeLibrary(LoadLibraryW(copy.Name()))); });
  EXPECT_LT(growth, 1);
}

TEST_F(Abuse, ARemovedTextGivesBackItsRendering) {
  constexpr PxSize kSize{640, 480};
  TestGraph graph(kSize.width, kSize.height);
  EffectRecord clock = Clock();
  clock.textSettings.backgroundTransparent = 0;
  graph.effects->AddEffect(&clock);
  graph.pro->SetStages(1, 0, 0, 0);
  const Bytes black(int64_t{kSize.width} * kSize.height * kPixelBytes);
  ASSERT_NE(graph.Process(black), black);
  // An unboxed text is rendered as large as the frame. The canvas it was drawn on stays with the stream.
  const int64_t before = HeapBytesInUse();
  graph.effects->RemoveEffect(clock.id);
  EXPECT_GE(before - HeapBytesInUse(), int64_t{kSize.width} * kSize.height * kRgb32PixelBytes);
}

TEST_F(Abuse, AClockRunsForLongWithoutTakingMoreMemory) {
  TestGraph graph(64, 24);
  EffectRecord clock = Clock();
  graph.effects->AddEffect(&clock);
  graph.pro->SetStages(1, 0, 0, 0);
  const Bytes black(64 * 24 * kPixelBytes);
  const auto redraw = [&] {
    graph.effects->UpdateEffect(&clock);  // Left alone, it would be drawn only once a second.
    ASSERT_NE(graph.Process(black), black);
  };
  EXPECT_LT(GrowthOf(3000, redraw), 1);
}

}  // namespace
}  // namespace lumaveil::test

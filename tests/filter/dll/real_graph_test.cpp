// The filter among the platform's own: file -> AVI splitter -> filter -> sample grabber -> null renderer.
#include <gtest/gtest.h>

#include <numeric>

#include "filter/dll/test_graph.h"

#include <qedit.h>

// The import library has them, but no header declares them.
extern "C" const CLSID CLSID_NullRenderer, CLSID_SampleGrabber;

namespace lumaveil::test {
namespace {

// In the clip, which CMakeLists.txt makes, red is ten times the frame's number, green the row and blue half
// the column. Its rows need padding.
constexpr int kWidth = 322, kHeight = 48, kStride = 968, kFrames = 20;
constexpr REFERENCE_TIME kFrameTime = 1'000'000;

// Notes each frame's number, or -1 if it is not that frame flipped from left to right.
class FrameChecker final : public Implements<CUnknown, ISampleGrabberCB> {
 public:
  STDMETHODIMP BufferCB(double, BYTE*, LONG) override { return E_NOTIMPL; }

  STDMETHODIMP SampleCB(double, IMediaSample* sample) override {
    BYTE* bytes = nullptr;
    sample->GetPointer(&bytes);
    bool right = sample->GetActualDataLength() == kStride * kHeight;
    for (int y = 0; right && y < kHeight; ++y) {
      const BYTE* pixel = bytes + (bottomUp ? kHeight - 1 - y : y) * kStride;
      for (int x = kWidth - 1; x >= 0; --x, pixel += 3)
        right &= pixel[0] == x / 2 && pixel[1] == y && pixel[2] == bytes[2];
    }
    numbers.push_back(right ? bytes[2] / 10 : -1);
    return S_OK;
  }

  bool bottomUp = false;
  std::vector<int> numbers;
};

std::vector<int> FramesFrom(int first) {
  std::vector<int> numbers(kFrames - first);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

class RealGraph : public testing::Test {
 protected:
  RealGraph() {
    Require(graph.Create(CLSID_FilterGraph), "creating the graph");
    ComPtr<IBaseFilter> file;
    Require(graph->AddSourceFilter(L"" TEST_CLIP, L"File", file.Put()), "opening the clip");
    const auto splitter = Append(file, Create(CLSID_AviSplitter));
    const auto grabber = Append(Append(splitter, filter), Create(CLSID_SampleGrabber));
    Append(grabber, Create(CLSID_NullRenderer));

    CMediaType type;
    Require(FirstPin(filter, PINDIR_OUTPUT)->ConnectionMediaType(&type), "reading the type");
    checker->bottomUp = BitmapOf(type).biHeight > 0;
    Require(grabber.As<ISampleGrabber>()->SetCallback(checker.Get(), 0), "setting the callback");
    Require(graph.As<IMediaFilter>()->SetSyncSource(nullptr), "removing the clock");
    control = graph.As<IMediaControl>();
    seeking = graph.As<IMediaSeeking>();

    EffectRecord flip = Effect(EFFECT_FLIP_HORIZONTAL);
    filter.As<IZQEffects45>()->AddEffect(&flip);
    filter.As<IZQEffectsPro>()->SetStages(1, 1, 0, 0);
  }

  ~RealGraph() override { control->Stop(); }

  static ComPtr<IBaseFilter> Create(REFCLSID clsid) {
    ComPtr<IBaseFilter> made;
    Require(made.Create(clsid), "creating a filter of the platform");
    return made;
  }

  ComPtr<IBaseFilter> Append(const ComPtr<IBaseFilter>& last, const ComPtr<IBaseFilter>& next) {
    Require(graph->AddFilter(next.Get(), nullptr), "adding a filter");
    Require(graph->ConnectDirect(FirstPin(last, PINDIR_OUTPUT).Get(), FirstPin(next, PINDIR_INPUT).Get(),
                                 nullptr),
            "connecting");
    return next;
  }

  void Seek(int frame) {
    LONGLONG position = frame * kFrameTime;
    Require(
        seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
        "seeking");
  }

  // Once paused, the streaming thread is blocked in the renderer.
  void Pause() {
    Require(control->Pause(), "pausing");
    OAFilterState state;
    EXPECT_EQ(control->GetState(kPatience, &state), S_OK);
  }

  std::vector<int> PlayToTheEnd() {
    Require(control->Run(), "running");
    // Not WaitForCompletion, which on Wine still reports the end of the run before.
    const auto events = graph.As<IMediaEvent>(IID_IMediaEvent);
    LONG code = 0;
    for (const ULONGLONG start = GetTickCount64();
         code != EC_COMPLETE && GetTickCount64() - start < kPatience;) {
      LONG_PTR first = 0, second = 0;
      if (events->GetEvent(&code, &first, &second, 10) == S_OK) events->FreeEventParams(code, first, second);
    }
    EXPECT_EQ(code, EC_COMPLETE);
    Require(control->Stop(), "stopping");
    return std::exchange(checker->numbers, {});
  }

  static constexpr LONG kPatience = 30'000;
  const ComPtr<IBaseFilter> filter = CreateFilter();
  const ComPtr<FrameChecker> checker = new FrameChecker;
  ComPtr<IGraphBuilder> graph;
  ComPtr<IMediaControl> control;
  ComPtr<IMediaSeeking> seeking;
};

TEST_F(RealGraph, PlaysEveryFrameAndDoesSoAgainAfterAStop) {
  EXPECT_EQ(PlayToTheEnd(), FramesFrom(0));

  Seek(0);
  Pause();
  ASSERT_EQ(control->Stop(), S_OK);
  checker->numbers.clear();
  Seek(0);
  EXPECT_EQ(PlayToTheEnd(), FramesFrom(0));
}

TEST_F(RealGraph, SeeksThroughTheFilter) {
  LONGLONG duration = 0;
  EXPECT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, kFrames * kFrameTime);

  Pause();
  Seek(12);
  std::vector<int> expected = FramesFrom(12);
  expected.insert(expected.begin(), 0);  // It had reached the renderer before the seek.
  EXPECT_EQ(PlayToTheEnd(), expected);
}

}  // namespace
}  // namespace lumaveil::test

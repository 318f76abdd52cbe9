// A small host: plays a clip through the filter, prints its motion, and saves one frame before and after.
//
//   play_clip clip.avi logo.png before.png after.png [background.png]
//
// file -> splitter -> Lumaveil (only watches) -> Lumaveil (effects, chroma key, motion) -> null renderer
// The chroma key runs only with a background picture, which it shows wherever the clip is green.
#include <dshow.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "lumaveil.h"
#include "scene.h"
#include "snapshot.h"

namespace {

using Microsoft::WRL::ComPtr;

// Recent SDKs no longer declare it, though Windows still has it.
constexpr CLSID kNullRenderer = {
    0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

void Check(HRESULT result, const char* problem) {
  if (SUCCEEDED(result)) return;
  char code[16];
  std::snprintf(code, sizeof code, " (0x%08lX)", result);
  throw std::runtime_error(problem + std::string(code));
}

template <class Interface>
ComPtr<Interface> Query(IUnknown* object, REFIID iid = __uuidof(Interface)) {
  ComPtr<Interface> face;
  Check(object->QueryInterface(iid, &face), "an interface is missing");
  return face;
}

ComPtr<IBaseFilter> AddFilter(IGraphBuilder* graph, REFCLSID clsid, const wchar_t* name) {
  ComPtr<IBaseFilter> filter;
  Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&filter)),
        "a filter is missing; is lumaveil.dll registered?");
  Check(graph->AddFilter(filter.Get(), name), "a filter cannot join the graph");
  return filter;
}

ComPtr<IPin> FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted) {
  ComPtr<IEnumPins> pins;
  Check(filter->EnumPins(&pins), "a filter has no pins");
  for (ComPtr<IPin> pin; pins->Next(1, &pin, nullptr) == S_OK;) {
    PIN_DIRECTION direction;
    if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted) return pin;
  }
  throw std::runtime_error("a filter lacks a pin");
}

// The graph adds whatever must go between them, such as a splitter.
void Connect(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to) {
  Check(graph->Connect(FirstPin(from, PINDIR_OUTPUT).Get(), FirstPin(to, PINDIR_INPUT).Get()),
        "it holds no video that can be had as RGB24");
}

struct VideoFormat {
  SIZE frame;
  REFERENCE_TIME frameTime;  // 0 where the source does not say.
};

VideoFormat FormatOf(IBaseFilter* filter) {
  AM_MEDIA_TYPE type;
  Check(FirstPin(filter, PINDIR_INPUT)->ConnectionMediaType(&type), "the filter is not connected");
  const VIDEOINFOHEADER video = *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  CoTaskMemFree(type.pbFormat);
  return {{std::abs(video.bmiHeader.biWidth), std::abs(video.bmiHeader.biHeight)}, video.AvgTimePerFrame};
}

// The frame that the snapshot keeps: the one at one second or, in a shorter clip, the last one. Sample times
// come from the clip, and a clip whose length is unknown counts as long.
REFERENCE_TIME KeptFrameStart(IGraphBuilder* graph, const VideoFormat& format) {
  LONGLONG duration = 0;
  if (FAILED(Query<IMediaSeeking>(graph)->GetDuration(&duration))) return Snapshot::kKeptUntil;
  return std::clamp(duration - format.frameTime, REFERENCE_TIME{0}, Snapshot::kKeptUntil);
}

// Runs before the frame callback, so the frames seen so far give this frame's number.
void PrintMotion(void* context, uint8_t*, int32_t, int32_t level) {
  const int frame = static_cast<const Snapshot*>(context)->FramesSeen();
  std::printf("frame %3d  motion %3d %s\n", frame, level, std::string(level / 2, '#').c_str());
}

void Watch(IBaseFilter* filter, Snapshot& snapshot, bool withEffects, bool withKey) {
  const auto pro = Query<IZQEffectsPro>(filter);
  pro->SetCallbackContext(&snapshot);
  pro->SetFrameCallbackRGB32(Snapshot::OnFrame);
  pro->SetStages(withEffects, withEffects, withKey, true);
}

void PlayToTheEnd(IGraphBuilder* graph) {
  // Without a clock the graph runs as fast as it can.
  Query<IMediaFilter>(graph)->SetSyncSource(nullptr);
  const auto control = Query<IMediaControl>(graph);
  const auto events = Query<IMediaEvent>(graph, IID_IMediaEvent);  // MinGW-w64 has no __uuidof for it.
  Check(control->Run(), "the graph does not start");
  long ending = 0;
  events->WaitForCompletion(INFINITE, &ending);
  control->Stop();
  if (ending != EC_COMPLETE) throw std::runtime_error("playback broke off");
}

// Without a background, the clip's green stays: a key with no working tolerance would also take yellow,
// cyan and foliage.
void Play(const wchar_t* clip, const wchar_t* logo, const wchar_t* background, Snapshot& before,
          Snapshot& after) {
  ComPtr<IGraphBuilder> graph;
  Check(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)),
        "DirectShow is missing");
  ComPtr<IBaseFilter> file;
  Check(graph->AddSourceFilter(clip, L"File", &file), "it cannot be opened as a clip");
  const auto watcher = AddFilter(graph.Get(), CLSID_Lumaveil, L"Before");
  const auto filter = AddFilter(graph.Get(), CLSID_Lumaveil, L"After");
  const auto renderer = AddFilter(graph.Get(), kNullRenderer, L"Renderer");
  Connect(graph.Get(), file.Get(), watcher.Get());
  Connect(graph.Get(), watcher.Get(), filter.Get());
  Connect(graph.Get(), filter.Get(), renderer.Get());

  Watch(watcher.Get(), before, false, false);
  Watch(filter.Get(), after, true, background != nullptr);
  const VideoFormat format = FormatOf(filter.Get());
  AddEffects(Query<IZQEffects45>(filter.Get()).Get(), format.frame, KeptFrameStart(graph.Get(), format),
             logo);
  if (background) ReplaceGreenScreen(Query<IZQChromaKey>(filter.Get()).Get(), background);
  const auto motion = Query<IZQMotDetConfig45>(filter.Get());
  motion->SetMotionCallbackContext(&after);
  motion->SetMotionCallback(PrintMotion);

  PlayToTheEnd(graph.Get());
  if (after.FramesSeen() == 0) throw std::runtime_error("it has no frames");
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count != 5 && count != 6) {
    std::fputs("Usage: play_clip clip.avi logo.png before.png after.png [background.png]\n", stderr);
    return 2;
  }
  try {
    Check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "COM does not start");
    Snapshot before, after;
    Play(arguments[1], arguments[2], count == 6 ? arguments[5] : nullptr, before, after);
    const int frames = after.FramesSeen();
    std::printf("Played %d frame%s\n", frames, frames == 1 ? "" : "s");
    if (!before.SavePng(arguments[3]) || !after.SavePng(arguments[4])) {
      std::fputs("Cannot save the pictures\n", stderr);
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Cannot play %ls: %s\n", arguments[1], error.what());
    return 1;
  }
}

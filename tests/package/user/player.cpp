// A host that knows only the installed package: it plays the clip that CMakeLists.txt makes through the
// registered filter, inverted and keyed against a missing background, and fails unless every frame reaches
// the callback and is right.
//
//   player clip.avi lumaveil.dll    The DLL's path is the one that must have been registered.
#include <dshow.h>
#include <wrl/client.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "lumaveil.h"

// The import library has it, but no header declares it.
extern "C" const CLSID CLSID_NullRenderer;

namespace {

using Microsoft::WRL::ComPtr;

// In the clip, red is ten times the frame's number, green the row and blue half the column, at 10 frames a
// second. Its rows need padding, which the callback's rows have not.
constexpr int kWidth = 90, kHeight = 60, kFrames = 20;
constexpr int64_t kFrameTime = 1'000'000;  // In units of 100 ns.
constexpr DWORD kPatience = 60'000;        // Milliseconds for the whole clip.

void Check(HRESULT result, const char* step) {
  if (SUCCEEDED(result)) return;
  char message[96];
  std::snprintf(message, sizeof message, "%s failed (0x%08lX)", step, static_cast<unsigned long>(result));
  throw std::runtime_error(message);
}

int Inverted(int value) { return value == 0 ? 255 : 256 - value; }

struct Frames {
  int seen = 0;
  int wrong = 0;
  std::string firstFault;
};

// On the streaming thread; the rows arrive top-down.
void CheckFrame(void* context, int32_t, uint8_t* pixels, int32_t byteSize, int32_t width, int32_t height,
                int64_t start, int64_t, int32_t*) {
  auto& frames = *static_cast<Frames*>(context);
  const int number = frames.seen++;
  std::string fault;
  if (start != number * kFrameTime) fault = "its time is " + std::to_string(start);
  if (width != kWidth || height != kHeight || byteSize != kWidth * kHeight * 3) fault = "its size is wrong";
  for (int y = 0; fault.empty() && y < kHeight; ++y) {
    for (int x = 0; fault.empty() && x < kWidth; ++x, pixels += 3) {
      if (pixels[0] != Inverted(x / 2) || pixels[1] != Inverted(y) || pixels[2] != Inverted(10 * number))
        fault = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is wrong";
    }
  }
  if (fault.empty()) return;
  if (frames.wrong++ == 0) frames.firstFault = "frame " + std::to_string(number) + ": " + fault;
}

ComPtr<IBaseFilter> AddFilter(IGraphBuilder* graph, REFCLSID clsid, const wchar_t* name) {
  ComPtr<IBaseFilter> filter;
  Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&filter)), "creating a filter");
  Check(graph->AddFilter(filter.Get(), name), "adding a filter");
  return filter;
}

ComPtr<IPin> FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted) {
  ComPtr<IEnumPins> pins;
  Check(filter->EnumPins(&pins), "listing the pins");
  for (ComPtr<IPin> pin; pins->Next(1, &pin, nullptr) == S_OK;) {
    PIN_DIRECTION direction;
    if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted) return pin;
  }
  throw std::runtime_error("a filter lacks a pin");
}

// The graph puts the splitter in between where it is needed.
void Connect(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to) {
  Check(graph->Connect(FirstPin(from, PINDIR_OUTPUT).Get(), FirstPin(to, PINDIR_INPUT).Get()), "connecting");
}

// The registry leads to the DLL that was installed, and not to one that another build registered.
void RequireLoadedFrom(const wchar_t* dll) {
  wchar_t loaded[MAX_PATH] = L"", wanted[MAX_PATH] = L"";
  const HMODULE module = GetModuleHandleW(L"lumaveil.dll");
  if (!module || !GetModuleFileNameW(module, loaded, MAX_PATH) ||
      !GetFullPathNameW(dll, MAX_PATH, wanted, nullptr) || _wcsicmp(loaded, wanted) != 0) {
    char message[3 * MAX_PATH];
    std::snprintf(message, sizeof message, "the filter came from %ls, not %ls", loaded, wanted);
    throw std::runtime_error(message);
  }
}

void Play(const wchar_t* clip, const wchar_t* dll, Frames& frames) {
  ComPtr<IGraphBuilder> graph;
  Check(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)),
        "creating the graph");
  ComPtr<IBaseFilter> file;
  Check(graph->AddSourceFilter(clip, L"File", &file), "opening the clip");
  const auto filter = AddFilter(graph.Get(), CLSID_Lumaveil, L"Lumaveil");
  RequireLoadedFrom(dll);
  const auto renderer = AddFilter(graph.Get(), CLSID_NullRenderer, L"Renderer");
  Connect(graph.Get(), file.Get(), filter.Get());
  Connect(graph.Get(), filter.Get(), renderer.Get());

  ComPtr<IZQEffects45> effects;
  ComPtr<IZQEffectsPro> pro;
  ComPtr<IZQChromaKey> chroma;
  Check(filter.As(&effects), "asking for the effects");
  Check(filter.As(&pro), "asking for the stages");
  Check(filter.As(&chroma), "asking for the chroma key");
  EffectRecord invert = {};
  invert.type = EFFECT_INVERT;
  invert.enabled = 1;
  effects->AddEffect(&invert);
  // A background that cannot be loaded keys nothing. Its name is a BSTR, as a host makes one.
  const BSTR background = SysAllocString(L"no such background.png");
  chroma->SetBackgroundImage(background);
  SysFreeString(background);
  pro->SetCallbackContext(&frames);
  pro->SetFrameCallbackRGB24(CheckFrame);
  pro->SetStages(/*effects*/ 1, /*motion*/ 0, /*chroma*/ 1, /*callbacks*/ 1);

  // Without a clock the graph runs as fast as it can.
  ComPtr<IMediaFilter> timing;
  ComPtr<IMediaControl> control;
  ComPtr<IMediaEvent> events;
  Check(graph.As(&timing), "asking for the clock");
  Check(timing->SetSyncSource(nullptr), "removing the clock");
  Check(graph.As(&control), "asking for the control");
  Check(graph->QueryInterface(IID_IMediaEvent, &events), "asking for the events");  // It has no __uuidof.
  Check(control->Run(), "running");
  long ending = 0;
  const HRESULT waited = events->WaitForCompletion(kPatience, &ending);
  control->Stop();
  Check(waited, "waiting for the end");
  if (ending != EC_COMPLETE) throw std::runtime_error("playback ended with event " + std::to_string(ending));
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count != 3) {
    std::fputs("Usage: player clip.avi lumaveil.dll\n", stderr);
    return 2;
  }
  Frames frames;
  try {
    Check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "starting COM");
    Play(arguments[1], arguments[2], frames);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Cannot play %ls: %s\n", arguments[1], error.what());
    return 1;
  }
  std::printf("%d of %d frames arrived, %d of them wrong\n", frames.seen, kFrames, frames.wrong);
  if (frames.wrong) std::printf("First fault: %s\n", frames.firstFault.c_str());
  return frames.seen == kFrames && frames.wrong == 0 ? 0 : 1;
}

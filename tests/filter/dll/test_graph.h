// The built DLL's filter between a test source and a test sink, in the platform's graph manager.
// The benchmark uses it too, so a step that fails throws std::runtime_error.
#pragma once

#include "filter/dll/test_filters.h"
#include "lumaveil.h"

namespace lumaveil::test {

void Require(HRESULT result, const char* step);

// The DLL, loaded by its path and not through the registry: the one that LUMAVEIL_DLL names, as a benchmark
// names an earlier build's, or else the one built here. The first call also initialises COM.
HMODULE Dll();

template <class Function>
Function& DllExport(const char* name) {
  return *reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(Dll(), name)));
}

ComPtr<IClassFactory> FilterFactory();
ComPtr<IBaseFilter> CreateFilter();
ComPtr<IPin> FirstPin(const ComPtr<IBaseFilter>& filter, PIN_DIRECTION direction);

// Enabled and always on.
EffectRecord Effect(int32_t type, int32_t id = 0);

class TestGraph {
 public:
  // The three filters are in the graph, but not connected.
  TestGraph();
  // Connected and running. A positive height means bottom-up.
  TestGraph(int32_t biWidth, int32_t biHeight);
  ~TestGraph();

  HRESULT ConnectInput(const CMediaType& type);
  HRESULT ConnectOutput(const CMediaType* type = nullptr);
  void Run();
  void Stop();
  // Stops, connects the input anew with this type, and the output if it has none, and runs.
  void Start(const CMediaType& type);

  // Sends one sample through and returns what arrived, which the sink does not keep.
  Bytes Process(const Bytes& bytes, Interval times = {0, 1});

  const ComPtr<IBaseFilter> filter = CreateFilter();
  const ComPtr<IZQEffects45> effects = filter.As<IZQEffects45>();
  const ComPtr<IZQMotDetConfig45> motion = filter.As<IZQMotDetConfig45>();
  const ComPtr<IZQEffectsPro> pro = filter.As<IZQEffectsPro>();
  const ComPtr<IZQChromaKey> chroma = filter.As<IZQChromaKey>();
  const ComPtr<IPin> input = FirstPin(filter, PINDIR_INPUT);
  const ComPtr<IPin> output = FirstPin(filter, PINDIR_OUTPUT);

  const ComPtr<TestSource> sourceFilter = new TestSource;
  const ComPtr<TestSink> sinkFilter = new TestSink;
  SourcePin& source = sourceFilter->pin;
  SinkPin& sink = sinkFilter->pin;
  ComPtr<IFilterGraph> graph;
};

}  // namespace lumaveil::test

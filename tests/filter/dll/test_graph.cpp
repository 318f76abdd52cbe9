/*
 * Loads the DLL, makes its filter through the exported class factory and joins it between the test
 * source and sink. Start connects and runs the graph, then Process sends a frame on the calling
 * thread and finds the result in the sink as soon as Send returns. The two Connect methods hand
 * back their HRESULT instead of throwing, so a refusal can be tested.
 */
#include "filter/dll/test_graph.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace lumaveil::test {

void Require(HRESULT result, const char* step) {
  if (SUCCEEDED(result)) return;
  char message[128];
  std::snprintf(message, sizeof message, "%s failed with 0x%08lX", step, result);
  throw std::runtime_error(message);
}

HMODULE Dll() {
  // Runs once, even with several threads calling. If it throws, the next call tries again.
  static const HMODULE dll = [] {
    Require(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "initialising COM");
    // By a wide path, which keeps every letter of a folder's name whatever the code page.
    const wchar_t* const named = _wgetenv(L"LUMAVEIL_DLL");
    // A variable that is set but empty counts as unset. The empty wide literal makes the macro's
    // joined literal wide as well.
    const HMODULE loaded = LoadLibraryW(named && *named ? named : L"" LUMAVEIL_DLL);
    Require(loaded ? S_OK : HRESULT_FROM_WIN32(GetLastError()), "loading the DLL");
    return loaded;
  }();
  return dll;
}

ComPtr<IClassFactory> FilterFactory() {
  ComPtr<IClassFactory> factory;
  auto& getClassObject = DllExport<decltype(DllGetClassObject)>("DllGetClassObject");
  Require(getClassObject(CLSID_Lumaveil, IID_IClassFactory, factory.PutVoid()), "DllGetClassObject");
  return factory;
}

ComPtr<IBaseFilter> CreateFilter() {
  ComPtr<IBaseFilter> filter;
  Require(FilterFactory()->CreateInstance(nullptr, IID_IBaseFilter, filter.PutVoid()), "creating the filter");
  return filter;
}

ComPtr<IPin> FirstPin(const ComPtr<IBaseFilter>& filter, PIN_DIRECTION direction) {
  ComPtr<IEnumPins> pins;
  Require(filter->EnumPins(pins.Put()), "EnumPins");
  for (ComPtr<IPin> pin; pins->Next(1, pin.Put(), nullptr) == S_OK;) {
    PIN_DIRECTION found;
    if (pin->QueryDirection(&found) == S_OK && found == direction) return pin;
  }
  throw std::runtime_error("the filter has no such pin");
}

EffectRecord Effect(int32_t type, int32_t id) {
  EffectRecord record{};
  record.type = type;
  record.id = id;
  record.enabled = 1;
  return record;
}

TestGraph::TestGraph() {
  Require(graph.Create(CLSID_FilterGraphNoThread), "creating the graph");
  Require(graph->AddFilter(sourceFilter.Get(), L"Source"), "adding the source");
  Require(graph->AddFilter(filter.Get(), L"Lumaveil"), "adding the filter");
  Require(graph->AddFilter(sinkFilter.Get(), L"Sink"), "adding the sink");
}

TestGraph::TestGraph(int32_t biWidth, int32_t biHeight) : TestGraph() { Start(Rgb24Type(biWidth, biHeight)); }

// The result is dropped, since a destructor must not throw as Stop would.
TestGraph::~TestGraph() { graph.As<IMediaFilter>()->Stop(); }

HRESULT TestGraph::ConnectInput(const CMediaType& type) {
  return graph->ConnectDirect(&source, input.Get(), &type);
}

HRESULT TestGraph::ConnectOutput(const CMediaType* type) {
  return graph->ConnectDirect(output.Get(), &sink, type);
}

void TestGraph::Run() { Require(graph.As<IMediaControl>()->Run(), "running"); }

void TestGraph::Stop() { Require(graph.As<IMediaControl>()->Stop(), "stopping"); }

void TestGraph::Start(const CMediaType& type) {
  // Pins can only be disconnected while their filters are stopped, and each Disconnect frees just
  // one end, so both pins are named. On a first Start there is nothing to disconnect, and those
  // results are ignored.
  Stop();
  graph->Disconnect(&source);
  graph->Disconnect(input.Get());
  Require(ConnectInput(type), "connecting the input");
  if (!sink.IsConnected()) Require(ConnectOutput(), "connecting the output");
  Run();
}

Bytes TestGraph::Process(const Bytes& bytes, Interval times) {
  // Emptied first, so that the count below is of this call's samples alone; none and more than one
  // both throw.
  sink.samples.clear();
  Require(source.Send({.bytes = bytes, .times = times}), "sending a sample");
  if (sink.samples.size() != 1) throw std::runtime_error("the sample was not delivered");
  return std::exchange(sink.samples, {}).front().bytes;
}

}  // namespace lumaveil::test

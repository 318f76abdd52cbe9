// A 1920 x 1080 frame through the DLL's input pin. Google Benchmark is not built for Windows, so this program
// does its own timing; its rows continue the table of the native one.
#include <algorithm>
#include <chrono>
#include <regex>

#include "filter/dll/test_graph.h"
#include "support/comparison.h"

namespace {

using namespace px::bench;
using namespace lumaveil;
using namespace lumaveil::test;

// Delivers one buffer again and again to a sink that ignores it, with every stage off.
class Stream {
 public:
  Stream(int32_t biWidth, int32_t biHeight) : graph(biWidth, biHeight) {
    graph.sink.onReceive = [](IMediaSample*) { return S_OK; };
    Require(graph.source.GetDeliveryBuffer(sample.Put(), nullptr, nullptr, 0), "getting a buffer");
    BYTE* bytes = nullptr;
    sample->GetPointer(&bytes);
    std::fill_n(bytes, sample->GetSize(), 1);  // Untouched pages would all be the same page of zeros.
    sample->SetActualDataLength(sample->GetSize());
  }

  void Deliver() { Require(graph.source.Deliver(sample.Get()), "delivering"); }

 private:
  TestGraph graph;
  ComPtr<IMediaSample> sample;
};

double Seconds(const Work& work) {
  work();  // Warms the caches.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sides take turns, and each counts with its best turn: other work on the machine only adds time.
void Measure(const Comparison& comparison) {
  constexpr int kTurns = 50;
  double ours = 1, peer = 1;
  for (int turn = 0; turn < kTurns; ++turn) {
    ours = std::min(ours, Seconds(comparison.ours.work));
    peer = std::min(peer, Seconds(comparison.peer.work));
  }
  print_table_row(comparison, ours, peer);
}

}  // namespace

int main(int argc, char** argv) {
  const std::regex pattern(argc > 1 ? argv[1] : ".");
  const struct {
    const char* name;
    int32_t biWidth, biHeight;
  } kRows[] = {
      {"Transform: bottom-up", kFullHd.width, kFullHd.height},
      {"Transform: top-down", kFullHd.width, -kFullHd.height},
      {"Transform: bottom-up, padded rows", kFullHd.width - 1, kFullHd.height},
  };
  for (const auto& row : kRows) {
    if (!std::regex_search(row.name, pattern)) continue;
    Stream stream(row.biWidth, row.biHeight);
    Measure({{row.name, [&] { stream.Deliver(); }}, frame_memcpy(), 10});
  }
}

// Times both sides of every comparison with Google Benchmark and prints the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "support/comparison.h"

namespace px::bench {
namespace {

// The two sides take turns, and each counts with its best turn: other work on the machine only adds time.
constexpr int kTurns = 7;
constexpr double kSecondsPerTurn = 0.02;

class BestTimes : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      double& best = best_.try_emplace({run.run_name.function_name, run.report_label}, seconds).first->second;
      best = std::min(best, seconds);
    }
  }

  void print() const {
    print_table_header();
    for (const Comparison& comparison : all_comparisons()) {
      const std::string& name = comparison.ours.name;
      if (!best_.contains({name, "ours"})) continue;
      print_table_row(comparison, best_.at({name, "ours"}), best_.at({name, "peer"}));
    }
  }

 private:
  std::map<std::pair<std::string, std::string>, double> best_;  // By comparison and side.
};

void add_turn(const std::string& name, const char* side, const Work& work) {
  const auto turn = [side, &work](benchmark::State& state) {
    work();  // Warms the caches, and lets the work set itself up.
    for (auto _ : state) {
      work();
      benchmark::ClobberMemory();
    }
    state.SetLabel(side);
  };
  benchmark::RegisterBenchmark(name.c_str(), turn)->MinTime(kSecondsPerTurn);
}

}  // namespace
}  // namespace px::bench

int main(int argc, char** argv) {
  using namespace px::bench;
  benchmark::Initialize(&argc, argv);
  cpu_choose_dispatch_level();
  std::printf("Level %d, one thread, the best of %d turns\n\n", px_dispatch_level, kTurns);

  for (const Comparison& comparison : all_comparisons()) {
    for (int turn = 0; turn < kTurns; ++turn) {
      add_turn(comparison.ours.name, "ours", comparison.ours.work);
      add_turn(comparison.ours.name, "peer", comparison.peer.work);
    }
  }
  BestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  times.print();
}

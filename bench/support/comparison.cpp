/*
 * Gathers the comparisons that the benchmarks declare and prints them as a table in Markdown.
 * Objects at namespace scope add their rows to one shared list, which main then reads twice, to
 * register the runs and to print the results. The random pictures and the memcpy yardstick serve
 * the benchmarks as input and as a stand-by peer.
 */
#include "support/comparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace px::bench {
namespace {

std::vector<Comparison>& registry() {
  // Built on first use, so rows can arrive from any file's initialisers, in whatever order these
  // run.
  static std::vector<Comparison> comparisons;
  return comparisons;
}

}  // namespace

Comparisons::Comparisons(std::initializer_list<Comparison> rows) {
  registry().insert(registry().end(), rows);
}

const std::vector<Comparison>& all_comparisons() { return registry(); }

void print_table_header() {
  std::printf("| %-40s | %8s | %-26s | %8s | %7s | %-12s |\n", "operation", "ms", "peer", "ms", "ratio",
              "target");
  const auto rule = [](size_t width) { return std::string(width, '-'); };
  std::printf("|%s|%s:|%s|%s:|%s:|%s|\n", rule(42).c_str(), rule(9).c_str(), rule(28).c_str(),
              rule(9).c_str(), rule(8).c_str(), rule(14).c_str());
}

void print_table_row(const Comparison& comparison, double our_seconds, double peer_seconds) {
  const double ratio = our_seconds / peer_seconds;
  char target[32] = "";
  if (comparison.target) {
    std::snprintf(target, sizeof target, "%g%s", *comparison.target,
                  ratio > *comparison.target ? " MISSED" : "");
  }
  std::printf("| %-40s | %8.3f | %-26s | %8.3f | %7.2f | %-12s |\n", comparison.ours.name.c_str(),
              our_seconds * 1e3, comparison.peer.name.c_str(), peer_seconds * 1e3, ratio, target);
  std::fflush(stdout);
}

// The buffer's size comes from bytes(), which reads size_ and step_, so both must stay declared
// before bytes_.
Picture::Picture(PxSize size, int pixel_bytes)
    : size_(size), step_(size.width * pixel_bytes), bytes_(bytes()) {
  static std::mt19937 random;
  // std::ref lets the shared generator advance; a copy would fill every picture alike.
  std::generate_n(data(), bytes(), std::ref(random));
}

double seconds_taken(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Contender frame_memcpy(int pixel_bytes) {
  return {"memcpy", [pixel_bytes] {
            constexpr int kWidestPixel = 4;
            static const Picture src(kFullHd, kWidestPixel), dst(kFullHd, kWidestPixel);
            // For three bytes a pixel, this copies 8294400 / 4 * 3 = 6220800 bytes.
            std::memcpy(dst.data(), src.data(), src.bytes() / kWidestPixel * pixel_bytes);
          }};
}

}  // namespace px::bench

// Test images in guarded memory, their contents and their comparison with what is expected.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "core/region.h"
#include "support/guarded_memory.h"

namespace px::test {

// The same numbers on every platform and in every run.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}

  // From `low` to `high`, both included.
  int32_t between(int32_t low, int32_t high) {
    return static_cast<int32_t>(low + static_cast<int64_t>(engine_() % (int64_t{high} - low + 1)));
  }

  template <class T>
  T one_of(std::initializer_list<T> choices) {
    return choices.begin()[engine_() % choices.size()];
  }

  // An integer of the type's whole range, its ends favoured; a float between -1000 and 1000.
  template <class T>
  T sample() {
    if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(between(-1'000'000'000, 1'000'000'000) / 1e6);
    } else {
      using Limits = std::numeric_limits<T>;
      return between(0, 7) == 0 ? one_of({Limits::min(), Limits::max()}) : static_cast<T>(engine_());
    }
  }

 private:
  std::mt19937 engine_;
};

// An image of interleaved samples. `i` counts the samples of a row: channel c of pixel x is x * channels + c.
template <class T>
class Image {
 public:
  explicit Image(PxSize size, int channels = 1, const Layout& layout = {})
      : size_(size), channels_(channels), memory_(sizeof(T) * size.width * channels, size.height, layout) {}

  // One row that holds `samples`.
  template <std::same_as<T> Sample>
  explicit Image(const std::vector<Sample>& samples, const Layout& layout = {})
      : Image({static_cast<int32_t>(samples.size()), 1}, 1, layout) {
    fill([&](int i, int) { return samples[i]; });
  }

  PxSize size() const { return size_; }
  int row_samples() const { return size_.width * channels_; }
  int32_t step() const { return static_cast<int32_t>(memory_.step()); }
  int32_t step_in_samples() const { return step() / static_cast<int32_t>(sizeof(T)); }
  T* row(int y) const { return reinterpret_cast<T*>(memory_.row(y)); }
  T* data() const { return row(0); }

  T at(int i, int y = 0) const { return load<T>(row(y) + i); }
  void set(int i, int y, T value) { store(row(y) + i, value); }

  // Sets every sample to `sample(i, y)`.
  template <class Sample>
  void fill(Sample sample) {
    for (int y = 0; y < size_.height; ++y) {
      for (int i = 0; i < row_samples(); ++i) set(i, y, static_cast<T>(sample(i, y)));
    }
  }

  void randomize(Random& random) {
    fill([&](int, int) { return random.sample<T>(); });
  }

  void copy_from(const Image& other) {
    fill([&](int i, int y) { return other.at(i, y); });
  }

  // Row after row, without the gaps.
  std::vector<T> samples() const {
    std::vector<T> all;
    for (int y = 0; y < size_.height; ++y) {
      for (int i = 0; i < row_samples(); ++i) all.push_back(at(i, y));
    }
    return all;
  }

  // What a sample holds until it is written, and whether all still do.
  static T unwritten_sample() {
    T sample;
    std::memset(&sample, GuardedMemory::kUnwritten, sizeof sample);
    return sample;
  }
  bool unwritten() const { return memory_.unwritten(); }

  // Whether every sample is within `tolerance` of `expected(i, y)`; names the first that is not.
  template <class Expected>
  testing::AssertionResult matches(Expected expected, double tolerance = 0) const {
    for (int y = 0; y < size_.height; ++y) {
      for (int i = 0; i < row_samples(); ++i) {
        const double actual = at(i, y);
        const double wanted = expected(i, y);
        if (actual == wanted || std::abs(actual - wanted) <= tolerance) continue;
        return testing::AssertionFailure()
               << "pixel (" << i / channels_ << ", " << y << ") channel " << i % channels_ << " of "
               << size_.width << " x " << size_.height << " is " << actual << ", not " << wanted;
      }
    }
    return testing::AssertionSuccess();
  }

  testing::AssertionResult equals(const Image& other) const {
    return matches([&](int i, int y) { return other.at(i, y); });
  }

 private:
  PxSize size_;
  int channels_;
  GuardedMemory memory_;
};

}  // namespace px::test

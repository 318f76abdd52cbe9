// Memory for a test image that notices every access outside its rows that can be noticed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>

namespace px::test {

// Where an image's rows lie. Both ends of the memory are unreadable pages.
struct Layout {
  int padding = 0;  // Bytes between rows.
  // Bytes from the page in front to the lowest row, which fixes its alignment. Without an offset, the
  // highest row ends at the page behind.
  std::optional<int> offset = std::nullopt;
  bool bottom_up = false;  // The step is negative.
};

std::ostream& operator<<(std::ostream& out, const Layout& layout);

// Each page touched; rows with and without gaps, aligned and not. The paddings are whole samples of any type.
inline constexpr Layout kTopDownLayouts[] = {{}, {.padding = 8, .offset = 0}, {.padding = 24, .offset = 3}};
inline constexpr Layout kLayouts[] = {
    kTopDownLayouts[0], kTopDownLayouts[1], kTopDownLayouts[2], {.padding = 8, .bottom_up = true}};

// Rows of bytes, all kUnwritten at first. A byte outside them that has changed fails the running test when
// the memory is released; under AddressSanitizer even reading one is reported.
class GuardedMemory {
 public:
  static constexpr uint8_t kUnwritten = 0xA5;

  GuardedMemory(size_t row_bytes, int rows, const Layout& layout);
  GuardedMemory(const GuardedMemory&) = delete;
  GuardedMemory& operator=(const GuardedMemory&) = delete;
  ~GuardedMemory();

  uint8_t* row(int y) const { return first_row_ + y * step_; }
  ptrdiff_t step() const { return step_; }

  // Whether all rows still hold kUnwritten.
  bool unwritten() const;

 private:
  template <class Visit>
  void for_each_gap(Visit visit) const;

  size_t row_bytes_;
  int rows_;
  ptrdiff_t step_;
  size_t usable_bytes_;
  uint8_t* usable_;
  uint8_t* first_row_;
};

}  // namespace px::test

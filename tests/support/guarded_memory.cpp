#include "support/guarded_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

#include "core/region.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#define ASAN_UNPOISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#endif

namespace px::test {
namespace {

constexpr size_t kPageBytes = 4096;
constexpr size_t kGuardBytes = 16 * kPageBytes;  // Wide enough to catch a whole row too many.

#ifdef _WIN32
uint8_t* map_between_guards(size_t bytes) {
  auto* base =
      static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes + 2 * kGuardBytes, MEM_RESERVE, PAGE_NOACCESS));
  if (!base || !VirtualAlloc(base + kGuardBytes, bytes, MEM_COMMIT, PAGE_READWRITE)) throw std::bad_alloc();
  return base + kGuardBytes;
}

void unmap(uint8_t* usable, size_t) { VirtualFree(usable - kGuardBytes, 0, MEM_RELEASE); }
#else
uint8_t* map_between_guards(size_t bytes) {
  void* base = mmap(nullptr, bytes + 2 * kGuardBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) throw std::bad_alloc();
  uint8_t* usable = static_cast<uint8_t*>(base) + kGuardBytes;
  if (mprotect(usable, bytes, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
  return usable;
}

void unmap(uint8_t* usable, size_t bytes) { munmap(usable - kGuardBytes, bytes + 2 * kGuardBytes); }
#endif

// Mapping pages takes far longer than most cases do, so small mappings are used again.
class Mappings {
 public:
  uint8_t* take(size_t bytes) {
    const std::lock_guard lock(mutex_);
    const auto spare = spares_.extract(bytes);
    return spare ? spare.mapped() : map_between_guards(bytes);
  }

  void give_back(uint8_t* usable, size_t bytes) {
    if (bytes > kLargestSpare) return unmap(usable, bytes);
    const std::lock_guard lock(mutex_);
    spares_.emplace(bytes, usable);
  }

 private:
  static constexpr size_t kLargestSpare = 32 * kPageBytes;

  std::mutex mutex_;
  std::multimap<size_t, uint8_t*> spares_;
};

Mappings& mappings() {
  static Mappings all;
  return all;
}

const uint8_t* first_written(const uint8_t* begin, const uint8_t* end) {
  // Bytes are all alike if they equal themselves moved by one, which the C library tests quickly.
  const auto written = [](uint8_t byte) { return byte != GuardedMemory::kUnwritten; };
  if (begin == end || (!written(*begin) && std::memcmp(begin, begin + 1, end - begin - 1) == 0))
    return nullptr;
  return std::find_if(begin, end, written);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Layout& layout) {
  out << (layout.bottom_up ? "bottom-up" : "top-down") << ", padding " << layout.padding;
  return layout.offset ? out << ", offset " << *layout.offset : out << ", at the end of a page";
}

template <class Visit>
void GuardedMemory::for_each_gap(Visit visit) const {
  uint8_t* gap = usable_;
  for (int i = 0; i < rows_; ++i) {
    uint8_t* const next_row = row(step_ < 0 ? rows_ - 1 - i : i);
    visit(gap, next_row);
    gap = next_row + row_bytes_;
  }
  visit(gap, usable_ + usable_bytes_);
}

GuardedMemory::GuardedMemory(size_t row_bytes, int rows, const Layout& layout)
    : row_bytes_(row_bytes), rows_(rows) {
  const ptrdiff_t pitch = row_bytes + layout.padding;
  const size_t to_last_row = std::max(rows - 1, 0) * pitch;
  const size_t span = rows > 0 ? to_last_row + row_bytes : 0;
  usable_bytes_ = round_up(span + layout.offset.value_or(0) + 1, kPageBytes);
  usable_ = mappings().take(usable_bytes_);
  std::memset(usable_, kUnwritten, usable_bytes_);

  uint8_t* const lowest_row = usable_ + (layout.offset ? *layout.offset : usable_bytes_ - span);
  first_row_ = layout.bottom_up ? lowest_row + to_last_row : lowest_row;
  step_ = layout.bottom_up ? -pitch : pitch;
  for_each_gap([](uint8_t* begin, uint8_t* end) { ASAN_POISON_MEMORY_REGION(begin, end - begin); });
}

GuardedMemory::~GuardedMemory() {
  ASAN_UNPOISON_MEMORY_REGION(usable_, usable_bytes_);
  const uint8_t* stray = nullptr;
  for_each_gap([&](uint8_t* begin, uint8_t* end) {
    if (!stray) stray = first_written(begin, end);
  });
  if (stray) {
    ADD_FAILURE() << "written outside the image, at byte " << stray - first_row_ << " of " << rows_
                  << " rows of " << row_bytes_ << " bytes with step " << step_;
  }
  mappings().give_back(usable_, usable_bytes_);
}

bool GuardedMemory::unwritten() const {
  for (int y = 0; y < rows_; ++y) {
    if (first_written(row(y), row(y) + row_bytes_)) return false;
  }
  return true;
}

}  // namespace px::test

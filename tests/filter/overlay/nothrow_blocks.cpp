// Takes the place of the runtime's `new[] (std::nothrow)` and `delete[]` in the test program, so that the
// filter's own code meets what a test sets.
#include "filter/overlay/nothrow_blocks.h"

#include <windows.h>

#include <new>

namespace lumaveil::test {
namespace {

struct Watch {
  bool active = false;
  size_t size = 0;
  NothrowBlocks::Answer answer = NothrowBlocks::kRefused;
  int answered = 0;
  void* readOnlyBlock = nullptr;  // Given, and not yet deleted.
};

Watch watch;

void* Answer(size_t size) {
  if (!watch.active || size != watch.size) return ::operator new(size, std::nothrow);
  ++watch.answered;
  if (watch.answer == NothrowBlocks::kRefused || watch.readOnlyBlock) return nullptr;
  watch.readOnlyBlock = VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READONLY);
  DWORD before;
  if (watch.readOnlyBlock) VirtualProtect(watch.readOnlyBlock, 1, PAGE_READWRITE, &before);
  return watch.readOnlyBlock;
}

void Delete(void* block) {
  if (!block || block != watch.readOnlyBlock) return ::operator delete(block);
  VirtualFree(block, 0, MEM_RELEASE);
  watch.readOnlyBlock = nullptr;
}

}  // namespace

NothrowBlocks::NothrowBlocks(size_t size, Answer answer) { watch = {true, size, answer}; }

NothrowBlocks::~NothrowBlocks() { watch.active = false; }

int NothrowBlocks::Answered() const { return watch.answered; }

}  // namespace lumaveil::test

void* operator new[](size_t size, const std::nothrow_t&) noexcept { return lumaveil::test::Answer(size); }
void operator delete[](void* block) noexcept { lumaveil::test::Delete(block); }
void operator delete[](void* block, size_t) noexcept { lumaveil::test::Delete(block); }

// Tests that die on purpose, one to a run, for a check that the output names each, and says what it died of.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace px::test {
namespace {

// Near null, as through a null object; a write to null itself the sanitizer would report before it faults.
void WriteNearNull() {
  const volatile uintptr_t address = 64;
  *reinterpret_cast<volatile int*>(address) = 1;
}

TEST(Dying, WritesNearNull) { WriteNearNull(); }

TEST(Dying, Aborts) { std::abort(); }

// The program dies once the test has passed, as a destructor or a thread may make it die.
bool die_after_the_tests = false;

class DyingAfterTheTests : public testing::Environment {
  void TearDown() override {
    if (die_after_the_tests) WriteNearNull();
  }
};
testing::Environment* const dying_after_the_tests = testing::AddGlobalTestEnvironment(new DyingAfterTheTests);

TEST(Dying, AfterItsTestHasEnded) { die_after_the_tests = true; }

#ifndef _WIN32
// Each call keeps a frame that the compiler cannot fold away, and the depth is never reached.
size_t Recurse(size_t depth) {
  static volatile size_t unreachable = SIZE_MAX;
  volatile char frame[1024] = {};
  if (depth == unreachable) return frame[0];
  return Recurse(depth + 1) + frame[depth % sizeof frame];
}

TEST(Dying, OverflowsTheStack) { EXPECT_NE(Recurse(0), 1u); }

// Another process sends the signal, as `kill -ABRT` does. It comes once, unlike a fault or abort(), which try
// again: the program dies of it only if its handler sends it again. It comes before the wait for the sender
// ends.
TEST(Dying, IsSentSIGABRT) {
  const pid_t sender = fork();
  ASSERT_NE(sender, -1);
  if (sender == 0) {
    kill(getppid(), SIGABRT);
    _exit(0);
  }
  int status;
  while (waitpid(sender, &status, 0) == -1 && errno == EINTR) {
  }
  ADD_FAILURE() << "The test outlived the SIGABRT that another process sent it";
}
#else
// A filter that mends a fault on a page of its own and resumes the program: nothing died, and nothing should
// say so. It is set as the program starts, so the filter that names the test finds it there before it.
void* no_access_page;

LONG WINAPI MendTheFault(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& fault = *exception->ExceptionRecord;
  DWORD previous_protection;
  if (fault.ExceptionCode != EXCEPTION_ACCESS_VIOLATION ||
      fault.ExceptionInformation[1] != reinterpret_cast<ULONG_PTR>(no_access_page) ||
      !VirtualProtect(no_access_page, 1, PAGE_READWRITE, &previous_protection)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  return EXCEPTION_CONTINUE_EXECUTION;
}
const LPTOP_LEVEL_EXCEPTION_FILTER before_the_mending_filter = SetUnhandledExceptionFilter(MendTheFault);

TEST(Dying, NotOfAFaultThatAnEarlierFilterMends) {
  no_access_page = VirtualAlloc(nullptr, 1, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(no_access_page, nullptr);
  *static_cast<volatile int*>(no_access_page) = 7;
  EXPECT_EQ(*static_cast<volatile int*>(no_access_page), 7);
}
#endif

// AddressSanitizer's report, and UBSan's, which come from two runtimes.
#ifdef __SANITIZE_ADDRESS__
TEST(Dying, OverrunsABlock) {
  const auto block = std::make_unique<volatile char[]>(16);
  block[16] = 1;
}

TEST(Dying, WritesToNull) {
  volatile int* const volatile nowhere = nullptr;
  *nowhere = 1;
}
#endif

}  // namespace
}  // namespace px::test

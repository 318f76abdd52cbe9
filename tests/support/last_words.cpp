#include "support/last_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace px::test {
namespace {

// Where the program is, as the end of the line that its death writes. The listener fills the copy that is not
// in use and then switches to it, so that a handler never reads one half-written.
struct Place {
  std::array<char, 512> text;
  size_t length;
};
Place places[2];
std::atomic<int> current_place{0};

void set_place(std::string_view text) {
  const int next = 1 - current_place.load();
  Place& place = places[next];
  place.length = std::min(text.size(), place.text.size() - 1);
  std::memcpy(place.text.data(), text.data(), place.length);
  place.text[place.length++] = '\n';
  current_place.store(next);
}

class PlaceRecorder : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override { set_place("while running " + name(test)); }
  void OnTestEnd(const testing::TestInfo& test) override {
    set_place("outside any test, after " + name(test));
  }

  // As --gtest_filter takes it.
  static std::string name(const testing::TestInfo& test) {
    return std::string(test.test_suite_name()) + '.' + test.name();
  }
};

std::atomic_flag spoken = ATOMIC_FLAG_INIT;

// Only makes calls that a signal handler may make, and writes to stderr without a buffer. Says it once, since
// a fault may pass through two handlers: ours, and then the one that was there before.
void say_last_words(std::string_view cause) {
  if (spoken.test_and_set()) return;
  const Place& place = places[current_place.load()];
  char line[64 + sizeof place.text];
  size_t length = 0;
  const auto append = [&](std::string_view part) {
    part = part.substr(0, sizeof line - length);
    std::memcpy(line + length, part.data(), part.size());
    length += part.size();
  };
  append("\n*** died of ");
  append(cause);
  append(" ");
  append({place.text.data(), place.length});
#ifdef _WIN32
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
#else
  for (const char* rest = line; length > 0;) {
    const ssize_t written = write(STDERR_FILENO, rest, length);
    if (written <= 0) return;
    rest += written;
    length -= written;
  }
#endif
}

#ifdef _WIN32
LPTOP_LEVEL_EXCEPTION_FILTER previous_filter;

// Speaks only once the filter that was there before, which may be the C runtime's, has declined the
// exception: one that resumes the program has mended the fault. The system then reports it and ends the
// process.
LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* exception) {
  const LONG answer = previous_filter ? previous_filter(exception) : EXCEPTION_CONTINUE_SEARCH;
  if (answer == EXCEPTION_CONTINUE_EXECUTION) return answer;
  char cause[] = "exception 0x00000000";
  char* digit = std::end(cause) - 2;
  for (DWORD code = exception->ExceptionRecord->ExceptionCode; code; code >>= 4) {
    *digit-- = "0123456789abcdef"[code & 15];
  }
  say_last_words(cause);
  return answer;
}

void handle_deaths() {
  previous_filter = SetUnhandledExceptionFilter(on_unhandled_exception);
  // abort() raises it, also for an exception that nothing catches, and ends the process when it returns.
  std::signal(SIGABRT, [](int) { say_last_words("SIGABRT"); });
}
#else
struct DeadlySignal {
  int number;
  const char* name;
  struct sigaction previous;
};
DeadlySignal deadly_signals[] = {
    {SIGSEGV, "SIGSEGV", {}}, {SIGBUS, "SIGBUS", {}},   {SIGILL, "SIGILL", {}},
    {SIGFPE, "SIGFPE", {}},   {SIGABRT, "SIGABRT", {}},
};

void on_deadly_signal(int number, siginfo_t* info, void*) {
  for (const DeadlySignal& deadly : deadly_signals) {
    if (deadly.number != number) continue;
    say_last_words(deadly.name);
    sigaction(number, &deadly.previous, nullptr);
  }
  // A fault of the processor comes again on return, to the handler before, as a signal that was sent does if
  // it is sent again. That handler may be a sanitizer's, which then reports it.
  if (info->si_code <= 0) raise(number);
}

// A stack overflow leaves no stack to handle its fault on. A sanitizer's runtime may have made one already.
void make_signal_stack() {
  static std::array<char, 64 * 1024> stack;
  stack_t present;
  if (sigaltstack(nullptr, &present) == 0 && !(present.ss_flags & SS_DISABLE)) return;
  const stack_t ours = {.ss_sp = stack.data(), .ss_flags = 0, .ss_size = stack.size()};
  sigaltstack(&ours, nullptr);
}

void handle_deaths() {
  make_signal_stack();
  struct sigaction action = {};
  action.sa_sigaction = on_deadly_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (DeadlySignal& deadly : deadly_signals) sigaction(deadly.number, &action, &deadly.previous);
}
#endif

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// UBSan's runtime is a library apart from ASan's and calls no callback given to that one. Aborting at the end
// of its report, rather than exiting, brings it to the handler of SIGABRT.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }
#endif

void name_the_test_at_death() {
  set_place("before any test");
  testing::UnitTest::GetInstance()->listeners().Append(new PlaceRecorder);
  handle_deaths();
#ifdef __SANITIZE_ADDRESS__
  // A sanitizer reports most errors without a signal, and then ends the process itself.
  __sanitizer_set_death_callback([] { say_last_words("a sanitizer's report"); });
#endif
}

}  // namespace px::test

#include "host_guard.h"

#include <windows.h>

#include <cstdint>
#include <exception>

namespace lumaveil {
namespace {

constexpr DWORD kVisualCppException = 0xE06D7363;

// The runtime that threw leaves this to whoever catches. The record's four parameters are a version, the
// object, a description of its type, and the module from whose start the description's offsets count.
void DestroyThrownObject(const EXCEPTION_RECORD& record) {
  struct Description {
    uint32_t attributes;
    uint32_t destructorOffset;  // 0 for none.
  };
  constexpr ULONG_PTR kVersion = 0x19930520;
  const ULONG_PTR* const parameters = record.ExceptionInformation;
  if (record.NumberParameters != 4 || parameters[0] != kVersion || !parameters[1] || !parameters[2]) return;
  if (const uint32_t offset = reinterpret_cast<const Description*>(parameters[2])->destructorOffset) {
    reinterpret_cast<void (*)(void*)>(parameters[3] + offset)(reinterpret_cast<void*>(parameters[1]));
  }
}

// The system calls a frame's handler twice: to ask whether it catches, and when all frames above are unwound.
[[gnu::used]] EXCEPTION_ROUTINE CatchVisualCpp asm("lumaveil_catch_visual_cpp");
EXCEPTION_DISPOSITION CatchVisualCpp(EXCEPTION_RECORD* record, void* frame, CONTEXT* context,
                                     void* dispatch) {
  if (record->ExceptionCode != kVisualCppException) return ExceptionContinueSearch;
  if (!(record->ExceptionFlags & EXCEPTION_UNWIND)) {
    // Does not return: the frame goes on as if the call that it is in had given false.
    const auto& caller = *static_cast<DISPATCHER_CONTEXT*>(dispatch);
    RtlUnwindEx(frame, reinterpret_cast<void*>(caller.ControlPc), record, nullptr, context,
                caller.HistoryTable);
  }
  if (record->ExceptionFlags & EXCEPTION_TARGET_UNWIND) DestroyThrownObject(*record);
  return ExceptionContinueSearch;
}

// These two must stay real calls, about which the compiler assumes nothing.
[[gnu::noipa]] bool Complete(const std::function<void()>& call) {
  call();
  return true;
}

[[gnu::noipa]] bool CompleteOrCatch(const std::function<void()>& call) {
  const bool completed = Complete(call);
  // The instruction keeps the return address out of the epilogue, where a frame has no handler.
  asm volatile("nop; .seh_handler lumaveil_catch_visual_cpp, @except, @unwind" ::: "memory");
  return completed;
}

}  // namespace

void CallHost(const std::function<void()>& call) {
  if (!CompleteOrCatch(call)) throw std::exception();
}

}  // namespace lumaveil

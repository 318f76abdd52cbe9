// Lets a host that was built with Visual C++ throw from its callbacks.
//
// Our compiler's catch clauses and destructors do not see that one's exceptions: one would end the process,
// or pass through the pipeline and leave its locks held.
#pragma once

#include <functional>

namespace lumaveil {

// Calls `call`, which must own nothing. A Visual C++ exception that leaves it unwinds the host's frames and
// goes on as one of ours. Hardware faults and all other exceptions pass untouched.
void CallHost(const std::function<void()>& call);

// The callback behind CallHost; empty for null.
template <class... Arguments>
std::function<void(Arguments...)> GuardCallback(void (*callback)(Arguments...)) {
  if (!callback) return nullptr;
  return [callback](Arguments... arguments) {
    const auto call = [&] { callback(arguments...); };
    CallHost(std::cref(call));  // By reference, so that nothing is allocated.
  };
}

}  // namespace lumaveil

// A re-entrant lock, and a value that has a lock of its own.
#pragma once

#include <windows.h>

#include <utility>

namespace lumaveil {

class CCritSec {
 public:
  CCritSec() { InitializeCriticalSection(&section); }
  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;
  ~CCritSec() { DeleteCriticalSection(&section); }

 private:
  friend class CAutoLock;
  CRITICAL_SECTION section;
};

class [[nodiscard]] CAutoLock {
 public:
  explicit CAutoLock(CCritSec& lock) : section(lock.section) { EnterCriticalSection(&section); }
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;
  ~CAutoLock() { LeaveCriticalSection(&section); }

 private:
  CRITICAL_SECTION& section;
};

// Its lock is held only to copy or exchange the value, so any thread may use it whatever else it holds.
template <class T>
class Guarded {
 public:
  T Load() const {
    const CAutoLock hold(lock);
    return value;
  }

  void Store(T next) {
    const CAutoLock hold(lock);
    std::swap(value, next);  // The old value is destroyed after the lock has been left.
  }

  // Without a copy, for a caller who knows that no other thread can store meanwhile.
  const T& Peek() const { return value; }

 private:
  mutable CCritSec lock;
  T value{};
};

}  // namespace lumaveil

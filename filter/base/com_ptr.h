// Owns one reference to a COM object.
#pragma once

#include <objbase.h>

#include <utility>

namespace lumaveil {

template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(Interface* shared) : object(shared) {
    if (object) object->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object) {}
  ComPtr(ComPtr&& other) noexcept : object(other.Detach()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object, other.object);
    return *this;
  }
  ~ComPtr() {
    if (object) object->Release();
  }

  explicit operator bool() const { return object != nullptr; }
  Interface* operator->() const { return object; }
  Interface* Get() const { return object; }

  // Hands the reference to the caller.
  Interface* Detach() { return std::exchange(object, nullptr); }

  // For a call that returns a reference through an argument; releases the one held.
  Interface** Put() {
    *this = nullptr;
    return &object;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  HRESULT Create(REFCLSID clsid, IUnknown* outer = nullptr) {
    return CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, __uuidof(Interface), PutVoid());
  }

  // Null if this is null or the object lacks the interface.
  template <class Other>
  ComPtr<Other> As(REFIID iid = __uuidof(Other)) const {
    ComPtr<Other> other;
    if (object) object->QueryInterface(iid, other.PutVoid());
    return other;
  }

 private:
  Interface* object = nullptr;
};

}  // namespace lumaveil

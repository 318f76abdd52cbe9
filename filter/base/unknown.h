// IUnknown for all our objects: reference counts, aggregation, and keeping the module loaded.
#pragma once

#include <objbase.h>

#include <atomic>

namespace lumaveil {

// Live objects and server locks. The module may be unloaded only at 0.
inline std::atomic<long> moduleLockCount = 0;

// Starts without a reference, and deletes itself when the last one is released.
class CUnknown {
 public:
  // With an `outer` object, that one answers for every interface but the non-delegating IUnknown.
  explicit CUnknown(IUnknown* outer = nullptr);
  CUnknown(const CUnknown&) = delete;
  CUnknown& operator=(const CUnknown&) = delete;

  virtual HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv);
  virtual ULONG NonDelegatingAddRef();
  virtual ULONG NonDelegatingRelease();
  virtual ~CUnknown();

  IUnknown* GetOwner() const { return owner; }

 protected:
  // The successful answer to a query.
  template <class Interface>
  static HRESULT Expose(Interface* face, void** ppv) {
    if (!ppv) return E_POINTER;
    face->AddRef();
    *ppv = face;
    return S_OK;
  }

 private:
  struct NonDelegatingUnknown final : IUnknown {
    explicit NonDelegatingUnknown(CUnknown& whole) : object(whole) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
      return object.NonDelegatingQueryInterface(riid, ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return object.NonDelegatingAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return object.NonDelegatingRelease(); }

    CUnknown& object;
  };

  NonDelegatingUnknown inner{*this};
  IUnknown* const owner;
  std::atomic<ULONG> references = 0;
};

// Adds interfaces to a descendant of CUnknown, and forwards their IUnknown methods to its owner.
template <class Base, class... Interfaces>
class Implements : public Base, public Interfaces... {
 public:
  using Base::Base;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    return this->GetOwner()->QueryInterface(riid, ppv);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return this->GetOwner()->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return this->GetOwner()->Release(); }
};

// Hands out an interface of an object that has just been made with `new (std::nothrow)`, or deletes it.
HRESULT HandOut(CUnknown* made, REFIID riid, void** ppv);

}  // namespace lumaveil

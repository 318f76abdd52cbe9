#include "base/unknown.h"

namespace lumaveil {

CUnknown::CUnknown(IUnknown* outer) : owner(outer ? outer : &inner) { ++moduleLockCount; }

CUnknown::~CUnknown() { --moduleLockCount; }

HRESULT CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown) return Expose<IUnknown>(&inner, ppv);
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CUnknown::NonDelegatingAddRef() { return ++references; }

ULONG CUnknown::NonDelegatingRelease() {
  const ULONG left = --references;
  if (left == 0) {
    references = 1;  // A member that briefly refers to us as it is destroyed must not delete us again.
    delete this;
  }
  return left;
}

HRESULT HandOut(CUnknown* made, REFIID riid, void** ppv) {
  *ppv = nullptr;
  if (!made) return E_OUTOFMEMORY;
  made->NonDelegatingAddRef();
  const HRESULT result = made->NonDelegatingQueryInterface(riid, ppv);
  made->NonDelegatingRelease();
  return result;
}

}  // namespace lumaveil

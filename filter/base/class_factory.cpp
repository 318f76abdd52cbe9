// The class factory, and the two exports through which COM loads and unloads the module.
#include <new>

#include "base/module.h"

namespace lumaveil {
namespace {

class CClassFactory final : public Implements<CUnknown, IClassFactory> {
 public:
  explicit CClassFactory(const CFactoryTemplate& served) : entry(served) {}

  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IClassFactory) return Expose<IClassFactory>(this, ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
  }

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // An outer object can control the inner one only through the non-delegating IUnknown.
    if (outer && riid != IID_IUnknown) return E_NOINTERFACE;
    HRESULT result = E_OUTOFMEMORY;
    CUnknown* const made = entry.create(outer, &result);
    return made ? HandOut(made, riid, ppv) : result;
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    moduleLockCount += lock ? 1 : -1;
    return S_OK;
  }

 private:
  const CFactoryTemplate& entry;
};

}  // namespace
}  // namespace lumaveil

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  using namespace lumaveil;
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  for (const CFactoryTemplate& entry : FactoryTemplates()) {
    if (*entry.clsid == clsid) return HandOut(new (std::nothrow) CClassFactory(entry), riid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return lumaveil::moduleLockCount == 0 ? S_OK : S_FALSE; }

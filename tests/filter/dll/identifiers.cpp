// The interfaces carry their identifiers, so that __uuidof, IID_PPV_ARGS and ComPtr::As find them. MinGW-w64
// compiles this into the DLL's tests, and clang parses it as Visual C++ would: its checks are all at compile
// time.
#include <windows.h>
#include <wrl/client.h>

#include "lumaveil.h"

namespace {

constexpr bool IsSame(const GUID& a, const GUID& b) {
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3;
}

// The header writes each identifier out three times: as IID_, for Visual C++ and for MinGW-w64.
static_assert(IsSame(__uuidof(IZQEffects45), IID_IZQEffects45), "IZQEffects45");
static_assert(IsSame(__uuidof(IZQMotDetConfig45), IID_IZQMotDetConfig45), "IZQMotDetConfig45");
static_assert(IsSame(__uuidof(IZQEffectsPro), IID_IZQEffectsPro), "IZQEffectsPro");
static_assert(IsSame(__uuidof(IZQChromaKey), IID_IZQChromaKey), "IZQChromaKey");
static_assert(!IsSame(__uuidof(IZQEffects45), IID_IZQChromaKey), "IsSame");

// As a host would write it. It is only compiled.
[[maybe_unused]] void QueryEach(IUnknown* filter) {
  Microsoft::WRL::ComPtr<IZQEffects45> effects;
  filter->QueryInterface(IID_PPV_ARGS(&effects));
  Microsoft::WRL::ComPtr<IZQMotDetConfig45> motion;
  Microsoft::WRL::ComPtr<IZQEffectsPro> pro;
  Microsoft::WRL::ComPtr<IZQChromaKey> chromaKey;
  effects.As(&motion);
  effects.As(&pro);
  effects.As(&chromaKey);
}

}  // namespace

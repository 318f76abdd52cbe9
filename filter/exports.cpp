// The module's registration data, and those of its exports that the base classes do not bring.
#include <olectl.h>

#include "base/module.h"
#include "lumaveil_filter.h"

// Releases the block that the C++ runtime sets aside for exceptions. The runtime expects to last as long as
// its process, so it never calls this, and no header declares it; ours is linked in and goes with the DLL.
namespace __gnu_cxx {
void __freeres();
}

namespace lumaveil {
namespace {

constexpr WCHAR kFilterName[] = L"Zelquora Lumaveil";

const AMOVIESETUP_MEDIATYPE kAnyVideo{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};

AMOVIESETUP_PIN VideoPin(const WCHAR* name, PIN_DIRECTION direction) noexcept {
  return {.strName = const_cast<WCHAR*>(name),
          .bRendered = FALSE,
          .bOutput = direction == PINDIR_OUTPUT,
          .bZero = FALSE,
          .bMany = FALSE,
          .clsConnectsToFilter = &CLSID_NULL,
          .strConnectsToPin = nullptr,
          .nMediaTypes = 1,
          .lpMediaType = &kAnyVideo};
}

const AMOVIESETUP_PIN kPins[] = {VideoPin(L"Input", PINDIR_INPUT), VideoPin(L"Output", PINDIR_OUTPUT)};

// With this merit a graph gets the filter only when its host adds it.
const AMOVIESETUP_FILTER kSetup{&CLSID_Lumaveil, kFilterName, MERIT_DO_NOT_USE, std::size(kPins), kPins};

const CFactoryTemplate kTemplates[] = {
    {kFilterName, &CLSID_Lumaveil, CLumaveilFilter::CreateInstance, &kSetup}};

}  // namespace

std::span<const CFactoryTemplate> FactoryTemplates() { return kTemplates; }

}  // namespace lumaveil

STDAPI DllRegisterServer() { return lumaveil::AMovieDllRegisterServer2(TRUE); }

STDAPI DllUnregisterServer() { return lumaveil::AMovieDllRegisterServer2(FALSE); }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
  const bool unloading = reason == DLL_PROCESS_DETACH && !reserved;  // And not the end of the process.
  if (unloading) __gnu_cxx::__freeres();
  return lumaveil::DllEntryPoint(instance, reason, reserved);
}

// An in-process COM server. The module that links this defines FactoryTemplates; DllGetClassObject and
// DllCanUnloadNow are defined here.
#pragma once

#include <span>

#include "base/registration.h"
#include "base/unknown.h"

namespace lumaveil {

struct CFactoryTemplate {
  const WCHAR* name;
  const CLSID* clsid;
  // Returns an object without a reference, or null after storing why.
  CUnknown* (*create)(IUnknown* outer, HRESULT* result);
  const AMOVIESETUP_FILTER* setup;  // Null for a class that is no filter.
};

std::span<const CFactoryTemplate> FactoryTemplates();

// What DllMain must call.
BOOL DllEntryPoint(HINSTANCE instance, DWORD reason, void* reserved);

// Adds every template's class to the registry and the filter mapper, or removes it.
HRESULT AMovieDllRegisterServer2(BOOL add);

}  // namespace lumaveil

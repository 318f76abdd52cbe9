// How a filter describes itself to the filter mapper.
#pragma once

#include <dshow.h>

namespace lumaveil {

using AMOVIESETUP_MEDIATYPE = REGPINTYPES;
using AMOVIESETUP_PIN = REGFILTERPINS;

struct AMOVIESETUP_FILTER {
  const CLSID* clsid;
  const WCHAR* name;
  DWORD merit;
  ULONG pinCount;
  const AMOVIESETUP_PIN* pins;
};

// COM must be initialised. Removing a filter that is not there succeeds.
HRESULT RegisterWithMapper(const AMOVIESETUP_FILTER& setup);
HRESULT UnregisterFromMapper(const AMOVIESETUP_FILTER& setup);

// A result of removing something from the registry, with "not found" counted as success.
inline HRESULT IgnoreNotFound(HRESULT result) {
  return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : result;
}

}  // namespace lumaveil

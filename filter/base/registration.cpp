/*
 * Enters a filter in the filter mapper or takes it out, using a mapper object that lives only for
 * the call.
 */
#include "base/registration.h"

#include "base/com_ptr.h"

namespace lumaveil {

HRESULT RegisterWithMapper(const AMOVIESETUP_FILTER& setup) {
  ComPtr<IFilterMapper2> mapper;
  if (const HRESULT result = mapper.Create(CLSID_FilterMapper2); FAILED(result)) return result;

  REGFILTER2 description{};
  description.dwVersion = 1;  // The version whose pins are REGFILTERPINS.
  description.dwMerit = setup.merit;
  description.cPins = setup.pinCount;
  description.rgPins = setup.pins;
  // No moniker is asked for. The null category and instance name select the defaults, and
  // UnregisterFromMapper passes the same nulls to find this entry again.
  return mapper->RegisterFilter(*setup.clsid, setup.name, nullptr, nullptr, nullptr, &description);
}

HRESULT UnregisterFromMapper(const AMOVIESETUP_FILTER& setup) {
  ComPtr<IFilterMapper2> mapper;
  if (const HRESULT result = mapper.Create(CLSID_FilterMapper2); FAILED(result)) return result;
  return IgnoreNotFound(mapper->UnregisterFilter(nullptr, nullptr, *setup.clsid));
}

}  // namespace lumaveil

/*
 * Keeps a pin's peer and media type, and answers questions about them. The two are cleared
 * together in BreakConnect, which serves both Disconnect and an attempt that failed in
 * TryConnection. CheckConnect and Disconnect refuse unless the filter is stopped.
 */
#include "base/base_pin.h"

#include "base/enumerators.h"

namespace lumaveil {

HRESULT CBasePin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IPin) return Expose<IPin>(this, ppv);
  if (riid == IID_IQualityControl) return Expose<IQualityControl>(this, ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CBasePin::CheckConnect(IPin* other) {
  if (!other) return E_POINTER;
  if (IsConnected()) return VFW_E_ALREADY_CONNECTED;
  if (!filter.IsStopped()) return VFW_E_NOT_STOPPED;
  // Starts as this pin's own direction, so a peer that fails to report one is refused.
  PIN_DIRECTION otherDirection = direction;
  other->QueryDirection(&otherDirection);
  return otherDirection == direction ? VFW_E_INVALID_DIRECTION : S_OK;
}

void CBasePin::BreakConnect() {
  peer.Store(nullptr);
  SetMediaType({});
}

STDMETHODIMP CBasePin::Disconnect() {
  const CAutoLock hold(filter.StateLock());
  if (!filter.IsStopped()) return VFW_E_NOT_STOPPED;
  if (!IsConnected()) return S_FALSE;
  BreakConnect();
  return S_OK;
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  *pin = Peer().Detach();
  return *pin ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* current) {
  if (!current) return E_POINTER;
  *current = {};
  if (!IsConnected()) return VFW_E_NOT_CONNECTED;
  *current = CopyMediaType().Detach();
  // For a connected pin, an empty major type is taken to mean that the copy ran out of memory.
  return current->majortype == GUID_NULL ? E_OUTOFMEMORY : S_OK;
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  *info = {.pFilter = ComPtr<IBaseFilter>(&filter).Detach(), .dir = direction, .achName = {}};
  name.copy(info->achName, MAX_PIN_NAME - 1);
  return S_OK;
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* result) {
  if (!result) return E_POINTER;
  *result = direction;
  return S_OK;
}

// The caller frees the string with CoTaskMemFree. A name of five characters takes six WCHARs, the
// last for the terminator, which is written separately because a string view's copy adds none.
STDMETHODIMP CBasePin::QueryId(LPWSTR* id) {
  if (!id) return E_POINTER;
  *id = static_cast<LPWSTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(WCHAR)));
  if (!*id) return E_OUTOFMEMORY;
  (*id)[name.copy(*id, name.size())] = L'\0';
  return S_OK;
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* candidate) {
  if (!candidate) return E_POINTER;
  // Any other answer, a failure code included, becomes S_FALSE.
  return CheckMediaType(*candidate) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
  return CEnumMediaTypes::Create(this, 0, types);
}

STDMETHODIMP CBasePin::SetSink(IQualityControl* sink) {
  qualitySink = sink;
  return S_OK;
}

}  // namespace lumaveil

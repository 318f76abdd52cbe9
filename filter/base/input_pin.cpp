/*
 * Keeps the receiving end of a memory connection: the allocator shared with the upstream pin, and
 * the flags that decide whether samples are taken. A connection is tried under the filter's state
 * lock, while the flush calls only set atomic flags and take no lock. CheckStreaming combines
 * those flags with the filter's state into one answer.
 */
#include "base/input_pin.h"

namespace lumaveil {

HRESULT CBaseInputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IMemInputPin) return Expose<IMemInputPin>(this, ppv);
  return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseInputPin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* offered) {
  if (!offered) return E_POINTER;
  const CAutoLock hold(filter.StateLock());
  const HRESULT result = CheckConnect(connector);
  return FAILED(result) ? result : TryConnection(connector, *offered, [this] { return CompleteConnect(); });
}

// Not in Inactive, which can come before the last sample has ended.
HRESULT CBaseInputPin::Active() {
  givenUp = false;
  return S_OK;
}

void CBaseInputPin::BreakConnect() {
  allocator.Store(nullptr);
  // A flush that was begun but not ended must not carry over into the next connection.
  flushing = false;
  CBasePin::BreakConnect();
}

STDMETHODIMP CBaseInputPin::GetAllocator(IMemAllocator** result) {
  if (!result) return E_POINTER;
  ComPtr<IMemAllocator> offered = allocator.Load();
  const HRESULT created = offered ? S_OK : offered.Create(CLSID_MemoryAllocator);
  // The pin keeps one reference and the caller gets another, so a repeated call returns the same
  // allocator.
  allocator.Store(offered);
  *result = offered.Detach();
  return created;
}

STDMETHODIMP CBaseInputPin::NotifyAllocator(IMemAllocator* chosen, BOOL) {
  if (!chosen) return E_POINTER;
  allocator.Store(chosen);
  return S_OK;
}

// The order matters: a stopped filter reports an error even during a flush, and a flush hides an
// earlier failure.
HRESULT CBaseInputPin::CheckStreaming() const {
  if (filter.IsStopped()) return VFW_E_WRONG_STATE;
  if (flushing) return S_FALSE;
  return givenUp ? VFW_E_RUNTIME_ERROR : S_OK;
}

void CBaseInputPin::GiveUp(HRESULT reason) {
  givenUp = true;
  filter.NotifyEvent(EC_ERRORABORT, reason, 0);
}

// After an early end, *processed is the index of the sample that ended it: if the second of three
// gives S_FALSE, it is 1.
STDMETHODIMP CBaseInputPin::ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) {
  if (!samples || !processed) return E_POINTER;
  for (*processed = 0; *processed < count; ++*processed) {
    const HRESULT result = Receive(samples[*processed]);
    if (result != S_OK) return result;
  }
  return S_OK;
}

STDMETHODIMP CBaseInputPin::BeginFlush() {
  flushing = true;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::EndFlush() {
  // Cleared before flushing, or a sample arriving between the two steps would meet the old
  // failure.
  givenUp = false;
  flushing = false;
  return S_OK;
}

HRESULT CBaseInputPin::PassNotify(Quality quality) {
  ComPtr<IQualityControl> receiver = qualitySink.load();
  if (!receiver) receiver = Peer().As<IQualityControl>();
  return receiver ? receiver->Notify(&filter, quality) : VFW_E_NOT_FOUND;
}

}  // namespace lumaveil

/*
 * Connects to a downstream pin and pushes samples to it. Connect takes the type from the caller or
 * from the lists of the two pins, and each candidate goes through AttemptConnection to
 * CompleteConnect, which finds the transport and an allocator. Streaming relies on both: Active
 * commits the allocator, GetDeliveryBuffer and Deliver use the pair, and Inactive decommits.
 */
#include "base/output_pin.h"

namespace lumaveil {
namespace {

// Whether a failure says more than "not this type", and is worth reporting if no other type works.
bool IsSpecific(HRESULT failure) {
  return failure != VFW_E_TYPE_NOT_ACCEPTED && failure != VFW_E_NO_ACCEPTABLE_TYPES && failure != E_FAIL &&
         failure != E_INVALIDARG;
}

}  // namespace

STDMETHODIMP CBaseOutputPin::Connect(IPin* receiver, const AM_MEDIA_TYPE* wanted) {
  const CAutoLock hold(filter.StateLock());
  if (const HRESULT result = CheckConnect(receiver); FAILED(result)) return result;

  const CMediaType constraint = wanted ? CMediaType(*wanted) : CMediaType();
  if (!constraint.IsPartial()) return AttemptConnection(receiver, constraint);

  const HRESULT ours = TryTypesOf(this, receiver, constraint);
  if (SUCCEEDED(ours)) return ours;
  const HRESULT theirs = TryTypesOf(receiver, receiver, constraint);
  // A specific failure from this pin's types outranks any from the receiver's: VFW_E_NO_TRANSPORT
  // is returned rather than a later VFW_E_NO_ACCEPTABLE_TYPES.
  return FAILED(theirs) && IsSpecific(ours) ? ours : theirs;
}

HRESULT CBaseOutputPin::TryTypesOf(IPin* proposer, IPin* receiver, const CMediaType& partial) {
  HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
  ComPtr<IEnumMediaTypes> types;
  if (FAILED(proposer->EnumMediaTypes(types.Put()))) return failure;

  for (AM_MEDIA_TYPE* next = nullptr; types->Next(1, &next, nullptr) == S_OK;) {
    // The temporary owner frees the enumerator's block once the copy is made.
    const CMediaType candidate = *MediaTypePtr(next);
    if (!candidate.Matches(partial)) continue;
    const HRESULT result = AttemptConnection(receiver, candidate);
    if (SUCCEEDED(result)) return result;
    // Keeps the last specific failure, so that a plain refusal after it does not hide it.
    if (IsSpecific(result)) failure = result;
  }
  return failure;
}

HRESULT CBaseOutputPin::AttemptConnection(IPin* receiver, const CMediaType& candidate) {
  return TryConnection(receiver, candidate, [&] {
    HRESULT result = receiver->ReceiveConnection(this, &candidate);
    if (FAILED(result)) return result;
    result = CompleteConnect();
    // The receiver has already accepted and would otherwise stay connected to a pin that has
    // failed.
    if (FAILED(result)) receiver->Disconnect();
    return result;
  });
}

// The downstream pin's allocator comes first: it may save that filter a copy.
HRESULT CBaseOutputPin::CompleteConnect() {
  transport = Peer().As<IMemInputPin>();
  if (!transport) return VFW_E_NO_TRANSPORT;
  if (SUCCEEDED(transport->GetAllocator(allocator.Put())) && allocator && SUCCEEDED(AgreeOnAllocator()))
    return S_OK;

  // Create first releases the downstream allocator, if there was one, as no agreement was reached
  // on it.
  const HRESULT result = allocator.Create(CLSID_MemoryAllocator);
  return FAILED(result) ? result : AgreeOnAllocator();
}

HRESULT CBaseOutputPin::AgreeOnAllocator() {
  ALLOCATOR_PROPERTIES wanted{};
  // Stating requirements is optional, and CBaseInputPin answers E_NOTIMPL; whatever a failed call
  // left behind is cleared.
  if (FAILED(transport->GetAllocatorRequirements(&wanted))) wanted = {};
  if (wanted.cbAlign == 0) wanted.cbAlign = 1;
  const HRESULT result = DecideBufferSize(allocator.Get(), &wanted);
  // The receiver hears of the allocator only after DecideBufferSize has succeeded. FALSE tells it
  // that the samples are not read-only.
  return FAILED(result) ? result : transport->NotifyAllocator(allocator.Get(), FALSE);
}

void CBaseOutputPin::BreakConnect() {
  allocator = nullptr;
  transport = nullptr;
  CBasePin::BreakConnect();
}

HRESULT CBaseOutputPin::Active() {
  if (!allocator) return VFW_E_NO_ALLOCATOR;
  // Asks what the allocator really uses, which can differ from what was requested.
  ALLOCATOR_PROPERTIES actual{};
  allocator->GetProperties(&actual);
  bufferBytes = actual.cbBuffer;
  return allocator->Commit();
}

void CBaseOutputPin::Inactive() {
  if (allocator) allocator->Decommit();
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                          DWORD flags) {
  return allocator ? allocator->GetBuffer(sample, start, stop, flags) : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample) {
  return transport ? transport->Receive(sample) : VFW_E_NOT_CONNECTED;
}

}  // namespace lumaveil

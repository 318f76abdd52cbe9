// The pins of a transform filter: they ask the filter about types, and pass the rest through it.
#include "base/transform_filter.h"

namespace lumaveil {

CTransformInputPin::CTransformInputPin(CTransformFilter& owningFilter)
    : CBaseInputPin(owningFilter, L"Input"), transform(owningFilter) {}

HRESULT CTransformInputPin::CheckMediaType(const CMediaType& candidate) {
  if (filter.IsStopped()) return CheckConnectionType(candidate);
  return CanStreamWith(candidate) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// While the filter runs its output cannot be connected anew, so it must be able to follow as it is.
bool CTransformInputPin::CanStreamWith(const CMediaType& candidate) {
  if (transform.CheckInputType(&candidate) != S_OK) return false;
  const ComPtr<IPin> downstream = transform.output.Peer();
  if (!downstream || candidate == CopyMediaType()) return true;

  const CMediaType outputType = transform.output.CopyMediaType();
  return transform.CheckTransform(&candidate, &outputType) == S_OK &&
         transform.FramesFit(candidate, transform.output.BufferBytes()) &&
         downstream->QueryAccept(&candidate) == S_OK;
}

HRESULT CTransformInputPin::CheckConnectionType(const CMediaType& candidate) {
  const HRESULT result = transform.CheckInputType(&candidate);
  const ComPtr<IPin> downstream = transform.output.Peer();
  if (result != S_OK || !downstream) return result;

  const CMediaType outputType = transform.output.CopyMediaType();
  if (transform.CheckTransform(&candidate, &outputType) == S_OK) return S_OK;

  // The type does not fit the output as it is, but the graph could connect that anew with the same type.
  const bool canFollow = filter.Graph() && transform.CheckTransform(&candidate, &candidate) == S_OK &&
                         downstream->QueryAccept(&candidate) == S_OK;
  return canFollow ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// An output that was connected for an earlier input has that one's format and buffer size.
HRESULT CTransformInputPin::CompleteConnect() {
  CMediaType preferred;
  IFilterGraph* const graph = filter.Graph();
  const bool outdated = transform.output.IsConnected() && transform.GetMediaType(0, &preferred) == S_OK &&
                        preferred != transform.output.CopyMediaType();
  return graph && outdated ? graph->Reconnect(&transform.output) : S_OK;
}

STDMETHODIMP CTransformInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  const CAutoLock hold(transform.receiveLock);
  if (const HRESULT result = CheckStreaming(); result != S_OK) return result;

  if (const MediaTypePtr next = TypeOfSample(sample)) {
    if (!CanStreamWith(*next)) return AbortStream(VFW_E_INVALIDMEDIATYPE);
    transform.ChangeType(*next);
  }
  return transform.Receive(sample);
}

// A source only falls silent when a sample fails, and the host would wait for ever. It must hear of the error
// before the renderer reports the end, or it would take the stream for complete.
HRESULT CTransformInputPin::AbortStream(HRESULT reason) {
  GiveUp(reason);
  if (const ComPtr<IPin> downstream = transform.output.Peer()) downstream->EndOfStream();
  return reason;
}

STDMETHODIMP CTransformInputPin::EndOfStream() {
  const CAutoLock hold(transform.receiveLock);
  if (const HRESULT result = CheckStreaming(); result != S_OK) return result;
  const ComPtr<IPin> downstream = transform.output.Peer();
  return downstream ? downstream->EndOfStream() : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CTransformInputPin::BeginFlush() {
  CBaseInputPin::BeginFlush();
  const ComPtr<IPin> downstream = transform.output.Peer();
  return downstream ? downstream->BeginFlush() : S_OK;
}

// Downstream first, so that it is ready for the first sample that is let in.
STDMETHODIMP CTransformInputPin::EndFlush() {
  const ComPtr<IPin> downstream = transform.output.Peer();
  const HRESULT result = downstream ? downstream->EndFlush() : S_OK;
  CBaseInputPin::EndFlush();
  return result;
}

STDMETHODIMP CTransformInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  const ComPtr<IPin> downstream = transform.output.Peer();
  return downstream ? downstream->NewSegment(start, stop, rate) : S_OK;
}

CTransformOutputPin::CTransformOutputPin(CTransformFilter& owningFilter)
    : CBaseOutputPin(owningFilter, L"Output"), transform(owningFilter) {}

HRESULT CTransformOutputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (riid != IID_IMediaSeeking && riid != IID_IMediaPosition) {
    return CBaseOutputPin::NonDelegatingQueryInterface(riid, ppv);
  }
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  const CAutoLock hold(seekingLock);
  const HRESULT result = seeking ? S_OK : CreateSeeking();
  return FAILED(result) ? result : seeking->QueryInterface(riid, ppv);
}

HRESULT CTransformOutputPin::CreateSeeking() {
  ComPtr<IUnknown> made;
  HRESULT result = made.Create(CLSID_SeekingPassThru, GetOwner());
  if (FAILED(result)) return result;
  const auto passThrough = made.As<ISeekingPassThru>();
  result = passThrough ? passThrough->Init(FALSE, &transform.input) : E_NOINTERFACE;
  if (SUCCEEDED(result)) seeking = made;
  return result;
}

HRESULT CTransformOutputPin::CheckMediaType(const CMediaType& candidate) {
  if (!transform.input.IsConnected()) return E_UNEXPECTED;
  const CMediaType inputType = transform.input.CopyMediaType();
  return transform.CheckTransform(&inputType, &candidate);
}

HRESULT CTransformOutputPin::GetMediaType(int position, CMediaType* proposed) {
  return transform.GetMediaType(position, proposed);
}

HRESULT CTransformOutputPin::DecideBufferSize(IMemAllocator* candidate, ALLOCATOR_PROPERTIES* wanted) {
  return transform.DecideBufferSize(candidate, wanted);
}

STDMETHODIMP CTransformOutputPin::Notify(IBaseFilter*, Quality quality) {
  IQualityControl* const sink = qualitySink;
  return sink ? sink->Notify(&filter, quality) : transform.input.PassNotify(quality);
}

}  // namespace lumaveil

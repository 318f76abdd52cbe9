// The pins of a transform filter: they ask the filter about types, and pass the rest through it.
#include "base/transform_filter.h"

namespace lumaveil {

CTransformInputPin::CTransformInputPin(CTransformFilter& owningFilter)
    : CBaseInputPin(owningFilter, L"Input"), transform(owningFilter) {}

HRESULT CTransformInputPin::CheckMediaType(const CMediaType& candidate) {
  const HRESULT result = transform.CheckInputType(&candidate);
  const ComPtr<IPin> downstream = transform.output.Peer();
  if (result != S_OK || !downstream) return result;

  const CMediaType outputType = transform.output.CopyMediaType();
  if (transform.CheckTransform(&candidate, &outputType) == S_OK) return S_OK;

  // The type does not fit the output as it is, but the graph could connect that anew with the same type.
  const bool canFollow = filter.IsStopped() && filter.Graph() &&
                         transform.CheckTransform(&candidate, &candidate) == S_OK &&
                         downstream->QueryAccept(&candidate) == S_OK;
  return canFollow ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// An output that was connected for an earlier input has that one's format and buffer size.
HRESULT CTransformInputPin::CompleteConnect() {
  CMediaType preferred;
  IFilterGraph* const graph = filter.Graph();
  return graph && transform.PrefersOtherOutputType(preferred) ? graph->Reconnect(&transform.output) : S_OK;
}

STDMETHODIMP CTransformInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  const CAutoLock hold(transform.receiveLock);
  if (const HRESULT result = CheckStreaming(); result != S_OK) return result;

  if (const MediaTypePtr next = TypeOfSample(sample)) {
    if (CheckMediaType(*next) != S_OK) return VFW_E_INVALIDMEDIATYPE;
    SetMediaType(*next);
    transform.inputTypeChanged = true;
  }
  return transform.Receive(sample);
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

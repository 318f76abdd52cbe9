#include "base/transform_filter.h"

#include <algorithm>

namespace lumaveil {

CBasePin* CTransformFilter::GetPin(int index) {
  if (index == 0) return &input;
  return index == 1 ? &output : nullptr;
}

STDMETHODIMP CTransformFilter::Stop() {
  const CAutoLock hold(StateLock());
  // This turns new samples away and wakes a wait for a buffer, so the sample under way is sure to end.
  const HRESULT result = CBaseFilter::Stop();
  const CAutoLock drained(receiveLock);
  sampleDropped = false;
  return result;
}

STDMETHODIMP CTransformFilter::Pause() {
  const CAutoLock hold(StateLock());
  const bool starting = IsStopped();
  const HRESULT result = CBaseFilter::Pause();
  // Without an input, a renderer would wait for its first sample for ever.
  if (starting && SUCCEEDED(result) && !input.IsConnected() && output.IsConnected())
    output.Peer()->EndOfStream();
  return result;
}

HRESULT CTransformFilter::Receive(IMediaSample* in) {
  ComPtr<IMediaSample> out;
  HRESULT result = InitializeOutputSample(in, out);
  if (FAILED(result)) return result;

  result = Transform(in, out.Get());
  sampleDropped = result != S_OK;
  // Upstream would take S_FALSE to mean that no more samples are wanted.
  if (sampleDropped) return FAILED(result) ? result : S_OK;

  result = typeUnannounced ? AnnounceOutputType(out.Get()) : S_OK;
  return FAILED(result) ? result : output.Deliver(out.Get());
}

HRESULT CTransformFilter::InitializeOutputSample(IMediaSample* in, ComPtr<IMediaSample>& out) {
  REFERENCE_TIME start = 0, stop = 0;
  const HRESULT timed = in->GetTime(&start, &stop);
  REFERENCE_TIME* const startIfAny = SUCCEEDED(timed) ? &start : nullptr;
  REFERENCE_TIME* const stopIfAny = timed == S_OK ? &stop : nullptr;
  const bool syncPoint = in->IsSyncPoint() == S_OK;
  const bool discontinuity = sampleDropped || in->IsDiscontinuity() == S_OK;

  const DWORD flags = (discontinuity ? AM_GBF_PREVFRAMESKIPPED : 0) | (syncPoint ? 0 : AM_GBF_NOTASYNCPOINT);
  const HRESULT result = output.GetDeliveryBuffer(out.Put(), startIfAny, stopIfAny, flags);
  if (FAILED(result)) return result;

  // A renderer changes the format by attaching one, which it has asked about, to a buffer. A change of the
  // input's comes first.
  if (const MediaTypePtr requested = TypeOfSample(out.Get()); requested && !typeUnannounced)
    output.SetMediaType(*requested);

  out->SetTime(startIfAny, stopIfAny);
  out->SetSyncPoint(syncPoint);
  out->SetDiscontinuity(discontinuity);
  out->SetPreroll(in->IsPreroll() == S_OK);
  LONGLONG first = 0, last = 0;
  const bool hasMediaTime = in->GetMediaTime(&first, &last) == S_OK;
  out->SetMediaTime(hasMediaTime ? &first : nullptr, hasMediaTime ? &last : nullptr);
  out->SetActualDataLength(std::min(in->GetActualDataLength(), out->GetSize()));
  return S_OK;
}

void CTransformFilter::ChangeType(const CMediaType& next) {
  if (next == input.CurrentMediaType()) return;
  input.SetMediaType(next);
  if (!output.IsConnected() || next == output.CurrentMediaType()) return;
  output.SetMediaType(next);
  typeUnannounced = true;
}

HRESULT CTransformFilter::AnnounceOutputType(IMediaSample* out) {
  CMediaType type = output.CopyMediaType();
  const HRESULT result = out->SetMediaType(&type);
  typeUnannounced = FAILED(result);
  return result;
}

}  // namespace lumaveil

// A filter with one input and one output that makes a new sample of each one it gets. When the input's
// format changes, the output's becomes the same.
//
// Locks, in the order in which they may be taken: the state lock, then receiveLock. Flushing, quality
// messages and queries take neither, so they get through while the streaming thread is blocked downstream.
#pragma once

#include "base/input_pin.h"
#include "base/output_pin.h"

namespace lumaveil {

class CTransformFilter;

class CTransformInputPin final : public CBaseInputPin {
 public:
  explicit CTransformInputPin(CTransformFilter& owningFilter);

  HRESULT CheckMediaType(const CMediaType& candidate) override;

  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP EndFlush() override;
  STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

 private:
  HRESULT CompleteConnect() override;
  HRESULT CheckConnectionType(const CMediaType& candidate);
  bool CanStreamWith(const CMediaType& candidate);
  HRESULT AbortStream(HRESULT reason);

  CTransformFilter& transform;
};

class CTransformOutputPin final : public CBaseOutputPin {
 public:
  explicit CTransformOutputPin(CTransformFilter& owningFilter);

  // Also answers for the seeking interfaces, whose calls go upstream.
  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  HRESULT CheckMediaType(const CMediaType& candidate) override;
  HRESULT GetMediaType(int position, CMediaType* proposed) override;
  HRESULT DecideBufferSize(IMemAllocator* candidate, ALLOCATOR_PROPERTIES* wanted) override;

  STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;

 private:
  HRESULT CreateSeeking();

  CTransformFilter& transform;
  CCritSec seekingLock;
  ComPtr<IUnknown> seeking;  // The platform's pass-through object, aggregated at the first request.
};

class CTransformFilter : public CBaseFilter {
 public:
  using CBaseFilter::CBaseFilter;

  // Fills `out` from `in` on the streaming thread, and must not throw. S_OK delivers it, S_FALSE drops it.
  // `out` arrives with the times and flags of `in`, and with as much of its length as the buffer holds.
  virtual HRESULT Transform(IMediaSample* in, IMediaSample* out) = 0;
  virtual HRESULT CheckInputType(const CMediaType* mtIn) = 0;
  virtual HRESULT CheckTransform(const CMediaType* mtIn, const CMediaType* mtOut) = 0;
  virtual HRESULT DecideBufferSize(IMemAllocator* alloc, ALLOCATOR_PROPERTIES* props) = 0;
  virtual HRESULT GetMediaType(int position, CMediaType* pmt) = 0;
  // Whether an output buffer of this size holds the frames of an output type.
  virtual bool FramesFit(const CMediaType& mtOut, LONG bufferBytes) = 0;

  CBasePin* GetPin(int index) override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;

 protected:
  CTransformInputPin input{*this};
  CTransformOutputPin output{*this};

 private:
  friend CTransformInputPin;
  friend CTransformOutputPin;

  HRESULT Receive(IMediaSample* in);
  HRESULT InitializeOutputSample(IMediaSample* in, ComPtr<IMediaSample>& out);
  void ChangeType(const CMediaType& next);
  HRESULT AnnounceOutputType(IMediaSample* out);

  CCritSec receiveLock;  // Held by the streaming thread for each sample; guards the two flags.
  bool sampleDropped = false;
  bool typeUnannounced = false;  // No sample has yet brought the output's type downstream.
};

}  // namespace lumaveil

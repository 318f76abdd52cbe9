// A pin that pushes samples in memory: it chooses the connection's type and allocator.
#pragma once

#include "base/base_pin.h"

namespace lumaveil {

class CBaseOutputPin : public CBasePin {
 public:
  CBaseOutputPin(CBaseFilter& owningFilter, std::wstring_view pinName)
      : CBasePin(owningFilter, PINDIR_OUTPUT, pinName) {}

  // Sets the allocator's properties; `wanted` holds what the downstream pin asks for.
  virtual HRESULT DecideBufferSize(IMemAllocator* candidate, ALLOCATOR_PROPERTIES* wanted) = 0;

  HRESULT Active() override;
  // Also wakes a thread that waits for a buffer.
  void Inactive() override;

  // The size of the buffers, while the pin is active.
  LONG BufferBytes() const { return bufferBytes; }

  // For the streaming thread. Either may block.
  HRESULT GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop, DWORD flags);
  HRESULT Deliver(IMediaSample* sample);

  // With a partial type or none, tries this pin's types and then the receiver's.
  STDMETHODIMP Connect(IPin* receiver, const AM_MEDIA_TYPE* wanted) override;

 protected:
  HRESULT CompleteConnect() override;
  void BreakConnect() override;

 private:
  HRESULT AttemptConnection(IPin* receiver, const CMediaType& candidate);
  HRESULT TryTypesOf(IPin* proposer, IPin* receiver, const CMediaType& partial);
  HRESULT AgreeOnAllocator();

  // These change only while the filter is stopped.
  ComPtr<IMemInputPin> transport;
  ComPtr<IMemAllocator> allocator;
  std::atomic<LONG> bufferBytes = 0;
};

}  // namespace lumaveil

// A pin that is pushed samples in memory.
#pragma once

#include "base/base_pin.h"

namespace lumaveil {

class CBaseInputPin : public Implements<CBasePin, IMemInputPin> {
 public:
  CBaseInputPin(CBaseFilter& owningFilter, std::wstring_view pinName)
      : Implements(owningFilter, PINDIR_INPUT, pinName) {}

  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  HRESULT Active() override;
  void Inactive() override { flushing = false; }

  // Sends a quality message to the sink that was set, or else upstream.
  HRESULT PassNotify(Quality quality);

  // IPin
  STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* offered) override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP EndFlush() override;

  // IMemInputPin, but for Receive
  STDMETHODIMP GetAllocator(IMemAllocator** result) override;
  STDMETHODIMP NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) override;
  STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
  STDMETHODIMP ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) override;
  STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

 protected:
  // S_OK if the pin takes data now, S_FALSE while it flushes, and an error when it is stopped or has given
  // up.
  HRESULT CheckStreaming() const;
  // Tells the host that the stream has broken off, and takes no data until the next flush or stop.
  void GiveUp(HRESULT reason);
  void BreakConnect() override;

 private:
  Guarded<ComPtr<IMemAllocator>> allocator;  // Null if the upstream pin has never spoken of one.
  std::atomic<bool> flushing = false;
  std::atomic<bool> givenUp = false;
};

}  // namespace lumaveil

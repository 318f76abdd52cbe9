// What pins of both directions have: a name, a peer and the media type agreed with it.
#pragma once

#include <string_view>

#include "base/base_filter.h"
#include "base/media_type.h"

namespace lumaveil {

// A member of its filter, whose reference count it shares.
class CBasePin : public Implements<CUnknown, IPin, IQualityControl> {
 public:
  // The name is a literal, and also serves as the pin's identifier.
  CBasePin(CBaseFilter& owningFilter, PIN_DIRECTION pinDirection, std::wstring_view pinName)
      : filter(owningFilter), direction(pinDirection), name(pinName) {}

  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  ULONG NonDelegatingAddRef() override { return filter.AddRef(); }
  ULONG NonDelegatingRelease() override { return filter.Release(); }

  // S_OK for a type that the pin could use.
  virtual HRESULT CheckMediaType(const CMediaType& candidate) = 0;
  // The types that the pin proposes, best first.
  virtual HRESULT GetMediaType(int, CMediaType*) { return VFW_S_NO_MORE_ITEMS; }
  // The filter leaves the stopped state (only if the pin is connected), or returns to it.
  virtual HRESULT Active() { return S_OK; }
  virtual void Inactive() {}

  std::wstring_view Name() const { return name; }
  ComPtr<IPin> Peer() const { return peer.Load(); }
  bool IsConnected() const { return static_cast<bool>(Peer()); }

  // The connection's type. While the filter runs only the streaming thread changes it, so that thread alone
  // may do without a copy.
  CMediaType CopyMediaType() const { return type.Load(); }
  const CMediaType& CurrentMediaType() const { return type.Peek(); }
  void SetMediaType(const CMediaType& next) { type.Store(next); }

  // IPin. Each direction overrides the calls that are meant for it.
  STDMETHODIMP Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
  STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
  STDMETHODIMP Disconnect() override;
  STDMETHODIMP ConnectedTo(IPin** pin) override;
  STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* current) override;
  STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
  STDMETHODIMP QueryDirection(PIN_DIRECTION* result) override;
  STDMETHODIMP QueryId(LPWSTR* id) override;
  STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* candidate) override;
  STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
  // E_NOTIMPL is how a pin says that every input feeds every output.
  STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
  STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
  STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }
  STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

  // IQualityControl
  STDMETHODIMP Notify(IBaseFilter*, Quality) override { return E_NOTIMPL; }
  STDMETHODIMP SetSink(IQualityControl* sink) override;

 protected:
  // Whether a connection with `other` may begin. The state lock is held for this and the next three.
  HRESULT CheckConnect(IPin* other);
  // Records the connection; `agree` then asks whoever else has a say. A failure leaves the pin unconnected.
  template <class Agree>
  HRESULT TryConnection(IPin* other, const CMediaType& candidate, Agree agree) {
    if (CheckMediaType(candidate) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
    SetMediaType(candidate);
    peer.Store(other);
    const HRESULT result = agree();
    if (FAILED(result)) BreakConnect();
    return result;
  }
  // The last step of connecting, once both pins have accepted the type.
  virtual HRESULT CompleteConnect() { return S_OK; }
  virtual void BreakConnect();

  CBaseFilter& filter;
  std::atomic<IQualityControl*> qualitySink = nullptr;  // Not a reference, as the interface demands.

 private:
  const PIN_DIRECTION direction;
  const std::wstring_view name;
  Guarded<ComPtr<IPin>> peer;
  Guarded<CMediaType> type;
};

}  // namespace lumaveil

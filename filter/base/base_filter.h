// What every filter has: a state, a clock, a place in a graph and a fixed set of pins.
#pragma once

#include <dshow.h>

#include <array>

#include "base/com_ptr.h"
#include "base/critical_section.h"
#include "base/registration.h"
#include "base/unknown.h"

namespace lumaveil {

class CBasePin;

class CBaseFilter : public Implements<CUnknown, IBaseFilter, IAMovieSetup> {
 public:
  CBaseFilter(IUnknown* outer, REFCLSID classId) : Implements(outer), clsid(classId) {}

  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  // Null past the last pin. No reference is added.
  virtual CBasePin* GetPin(int index) = 0;
  // What IAMovieSetup registers; null for nothing.
  virtual const AMOVIESETUP_FILTER* GetSetupData() { return nullptr; }

  // Serialises changes of state and of connections. The streaming thread never takes it, so its holder may
  // wait for that thread.
  CCritSec& StateLock() { return stateLock; }
  bool IsStopped() const { return state == State_Stopped; }
  // Null outside a graph.
  IFilterGraph* Graph() const { return membership.Load().graph; }
  // Queues an event for the host, if there is a graph to take it.
  void NotifyEvent(LONG code, LONG_PTR first, LONG_PTR second) const;

  // IPersist and IMediaFilter
  STDMETHODIMP GetClassID(CLSID* classId) override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Run(REFERENCE_TIME start) override;
  STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* current) override;
  STDMETHODIMP SetSyncSource(IReferenceClock* next) override;
  STDMETHODIMP GetSyncSource(IReferenceClock** current) override;

  // IBaseFilter
  STDMETHODIMP EnumPins(IEnumPins** pins) override;
  STDMETHODIMP FindPin(LPCWSTR id, IPin** found) override;
  STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
  STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
  STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

  // IAMovieSetup
  STDMETHODIMP Register() override;
  STDMETHODIMP Unregister() override;

 private:
  struct Membership {
    IFilterGraph* graph;  // Not a reference: the graph owns the filter.
    std::array<WCHAR, MAX_FILTER_NAME> name;
  };

  void DeactivatePins();

  const CLSID clsid;
  CCritSec stateLock;
  std::atomic<FILTER_STATE> state = State_Stopped;
  Guarded<ComPtr<IReferenceClock>> clock;
  Guarded<Membership> membership;
};

}  // namespace lumaveil

/*
 * Moves a filter between stopped, paused and running, and tells the graph about its pins, clock
 * and name. Pins are activated on leaving the stopped state and deactivated on returning to it,
 * both under the state lock. The derived class supplies the pins through GetPin, whose null result
 * ends the loops here.
 */
#include "base/base_filter.h"

#include <algorithm>

#include "base/enumerators.h"

namespace lumaveil {

HRESULT CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  // IBaseFilter derives from IMediaFilter and that from IPersist, so one pointer serves all three.
  if (riid == IID_IBaseFilter || riid == IID_IMediaFilter || riid == IID_IPersist) {
    return Expose<IBaseFilter>(this, ppv);
  }
  if (riid == IID_IAMovieSetup) return Expose<IAMovieSetup>(this, ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

void CBaseFilter::NotifyEvent(LONG code, LONG_PTR first, LONG_PTR second) const {
  if (const auto events = ComPtr(Graph()).As<IMediaEventSink>()) events->Notify(code, first, second);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* classId) {
  if (!classId) return E_POINTER;
  *classId = clsid;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Stop() {
  const CAutoLock hold(stateLock);
  // The state changes before the pins are told, so IsStopped() is already true inside Inactive().
  // A repeated Stop leaves the pins alone.
  if (state.exchange(State_Stopped) != State_Stopped) DeactivatePins();
  return S_OK;
}

STDMETHODIMP CBaseFilter::Pause() {
  const CAutoLock hold(stateLock);
  // Coming from running, the pins are already active and the loop is skipped.
  for (int i = 0; IsStopped() && GetPin(i); ++i) {
    const HRESULT result = GetPin(i)->IsConnected() ? GetPin(i)->Active() : S_OK;
    if (FAILED(result)) {
      // The state is still stopped here. Inactive() reaches every pin, including those that are
      // unconnected or were never activated, so it must tolerate that.
      DeactivatePins();
      return result;
    }
  }
  state = State_Paused;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME) {
  const CAutoLock hold(stateLock);
  // Pause takes the state lock again on this thread, so the lock must be recursive.
  const HRESULT result = IsStopped() ? Pause() : S_OK;
  if (SUCCEEDED(result)) state = State_Running;
  return result;
}

void CBaseFilter::DeactivatePins() {
  for (int i = 0; GetPin(i); ++i) GetPin(i)->Inactive();
}

STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* current) {
  if (!current) return E_POINTER;
  *current = state;
  return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* next) {
  clock.Store(next);
  return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** current) {
  if (!current) return E_POINTER;
  *current = clock.Load().Detach();
  return S_OK;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins) { return CEnumPins::Create(this, 0, pins); }

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** found) {
  if (!id || !found) return E_POINTER;
  *found = nullptr;
  for (int i = 0; GetPin(i); ++i) {
    if (GetPin(i)->Name() == id) return Expose<IPin>(GetPin(i), reinterpret_cast<void**>(found));
  }
  return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
  if (!info) return E_POINTER;
  const Membership current = membership.Load();
  std::ranges::copy(current.name, info->achName);
  // The caller receives a reference to the graph and must release it, although the filter itself
  // holds none.
  info->pGraph = ComPtr(current.graph).Detach();
  return S_OK;
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
  Membership next{graph, {}};
  // The array starts zeroed and its last element is never written, so a long name is cut but stays
  // terminated.
  if (name) std::wstring_view(name).copy(next.name.data(), next.name.size() - 1);
  membership.Store(next);
  return S_OK;
}

STDMETHODIMP CBaseFilter::Register() {
  const AMOVIESETUP_FILTER* const setup = GetSetupData();
  return setup ? RegisterWithMapper(*setup) : S_FALSE;
}

STDMETHODIMP CBaseFilter::Unregister() {
  const AMOVIESETUP_FILTER* const setup = GetSetupData();
  return setup ? UnregisterFromMapper(*setup) : S_FALSE;
}

}  // namespace lumaveil

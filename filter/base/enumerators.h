// The enumerators of a filter's pins and of a pin's media types.
#pragma once

#include <new>

#include "base/base_filter.h"
#include "base/base_pin.h"

namespace lumaveil {

// A position in the list that `source` holds, which is kept alive. `Derived` fetches the items.
template <class Derived, class Interface, class Source, class Item>
class Enumerator : public Implements<CUnknown, Interface> {
 public:
  Enumerator(Source* list, int start) : source(list), position(start) {}

  // A copy made by Clone also comes through here, with the current position as its start.
  static HRESULT Create(Source* list, int start, Interface** made) {
    if (!made) return E_POINTER;
    return HandOut(new (std::nothrow) Derived(list, start), __uuidof(Interface),
                   reinterpret_cast<void**>(made));
  }

  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
    if (riid == __uuidof(Interface)) return CUnknown::Expose<Interface>(this, ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
  }

  // Stops at the first index without an item and leaves the position there. With two pins and the
  // position at 1, a request for 3 stores one pointer, sets *fetched to 1, moves the position to 2
  // and returns S_FALSE.
  STDMETHODIMP Next(ULONG wanted, Item** items, ULONG* fetched) override {
    if (!items) return E_POINTER;
    // Without a count, the caller of a longer request could not tell how many entries were filled.
    if (!fetched && wanted > 1) return E_INVALIDARG;
    ULONG count = 0;
    for (; count < wanted; ++count, ++position) {
      auto item = Derived::Fetch(*source.Get(), position);
      if (!item) break;
      // From here on the caller owns the item and must release or free it.
      items[count] = Derived::Detach(item);
    }
    if (fetched) *fetched = count;
    return count == wanted ? S_OK : S_FALSE;
  }

  // Fetches every item it passes and drops it again, which is how it notices the end. From 0 in a
  // list of two, Skip(2) returns S_OK and Skip(3) returns S_FALSE; both leave the position at 2.
  STDMETHODIMP Skip(ULONG count) override {
    for (; count > 0; --count, ++position) {
      if (!Derived::Fetch(*source.Get(), position)) return S_FALSE;
    }
    return S_OK;
  }

  STDMETHODIMP Reset() override {
    position = 0;
    return S_OK;
  }

  STDMETHODIMP Clone(Interface** copy) override { return Create(source.Get(), position, copy); }

 private:
  ComPtr<Source> source;
  int position;
};

class CEnumPins final : public Enumerator<CEnumPins, IEnumPins, CBaseFilter, IPin> {
 public:
  using Enumerator::Enumerator;

  static ComPtr<IPin> Fetch(CBaseFilter& filter, int index) { return filter.GetPin(index); }
  static IPin* Detach(ComPtr<IPin>& pin) { return pin.Detach(); }
};

class CEnumMediaTypes final : public Enumerator<CEnumMediaTypes, IEnumMediaTypes, CBasePin, AM_MEDIA_TYPE> {
 public:
  using Enumerator::Enumerator;

  // Any answer but S_OK ends the list, and so does a failed allocation.
  static MediaTypePtr Fetch(CBasePin& pin, int index) {
    CMediaType type;
    return pin.GetMediaType(index, &type) == S_OK ? CreateMediaType(std::move(type)) : nullptr;
  }
  static AM_MEDIA_TYPE* Detach(MediaTypePtr& type) { return type.release(); }
};

}  // namespace lumaveil

// A source that sends the samples a test gives it, and a sink that records all that reaches it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/input_pin.h"
#include "base/output_pin.h"

namespace lumaveil::test {

using Bytes = std::vector<uint8_t>;
using Interval = std::pair<LONGLONG, LONGLONG>;

// RGB24 with a fixed sample size, that of padded rows. A positive height means bottom-up.
CMediaType Rgb24Type(int32_t biWidth, int32_t biHeight);
BITMAPINFOHEADER& BitmapOf(CMediaType& type);

struct Sample {
  Bytes bytes;
  std::optional<Interval> times = Interval{0, 1};
  std::optional<Interval> mediaTimes = std::nullopt;
  bool syncPoint = false;
  bool preroll = false;
  bool discontinuity = false;
  std::optional<CMediaType> type = std::nullopt;  // The format changes with this sample.

  bool operator==(const Sample&) const = default;
};

template <class Pin>
class OnePinFilter final : public CBaseFilter {
 public:
  OnePinFilter() : CBaseFilter(nullptr, CLSID_NULL) {}
  CBasePin* GetPin(int index) override { return index == 0 ? &pin : nullptr; }

  Pin pin{*this};
};

class SourcePin final : public CBaseOutputPin {
 public:
  explicit SourcePin(CBaseFilter& source) : CBaseOutputPin(source, L"Out") {}

  // Delivers on the calling thread.
  HRESULT Send(const Sample& sample);

  HRESULT CheckMediaType(const CMediaType&) override { return S_OK; }
  HRESULT DecideBufferSize(IMemAllocator* candidate, ALLOCATOR_PROPERTIES* wanted) override;
  STDMETHODIMP Notify(IBaseFilter*, Quality quality) override;

  LONG bufferBytes = 1 << 20;
  std::vector<REFERENCE_TIME> reportedLateness;
};

class SinkPin final : public CBaseInputPin {
 public:
  explicit SinkPin(CBaseFilter& sink) : CBaseInputPin(sink, L"In") {}

  HRESULT CheckMediaType(const CMediaType& candidate) override { return accepts(candidate) ? S_OK : S_FALSE; }
  HRESULT GetMediaType(int index, CMediaType* proposed) override;
  STDMETHODIMP GetAllocator(IMemAllocator** result) override;
  STDMETHODIMP NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override { return Note("end of stream"); }
  STDMETHODIMP BeginFlush() override { return Note("begin flush"); }
  STDMETHODIMP EndFlush() override { return Note("end flush"); }
  STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

  std::function<bool(const CMediaType&)> accepts = [](const CMediaType&) { return true; };
  std::vector<CMediaType> offers;  // The types it proposes.
  bool offersAllocator = true;
  // For the connection's type; if a failure, NotifyAllocator returns it.
  std::function<HRESULT(const CMediaType&)> allocatorRefusal = [](const CMediaType&) { return S_OK; };
  std::function<HRESULT(IMediaSample*)> onReceive;  // If set, it takes the place of recording.

  ALLOCATOR_PROPERTIES agreed{};
  std::vector<Sample> samples;
  std::vector<std::string> events;

 private:
  HRESULT Note(std::string event);
};

using TestSource = OnePinFilter<SourcePin>;
using TestSink = OnePinFilter<SinkPin>;

}  // namespace lumaveil::test

/*
 * Gives a test both ends of a stream. Send puts a Sample into a buffer of the connection's
 * allocator and delivers it, and Receive turns what arrives back into a Sample, so the two can be
 * compared with ==. An absent interval goes out as null pointers and comes back as a status other
 * than S_OK. Other stream events are kept as text in a list of their own, so their order among the
 * samples is not recorded.
 */
#include "filter/dll/test_filters.h"

#include <algorithm>

namespace lumaveil::test {
namespace {

HRESULT SetInterval(IMediaSample* sample, decltype(&IMediaSample::SetTime) set,
                    std::optional<Interval> value) {
  return value ? (sample->*set)(&value->first, &value->second) : (sample->*set)(nullptr, nullptr);
}

std::optional<Interval> GetInterval(IMediaSample* sample, decltype(&IMediaSample::GetTime) get) {
  Interval value;
  // A sample with a start but no stop answers VFW_S_NO_STOP_TIME, a success code, so only S_OK
  // counts as having an interval.
  return (sample->*get)(&value.first, &value.second) == S_OK ? std::optional(value) : std::nullopt;
}

}  // namespace

CMediaType Rgb24Type(int32_t biWidth, int32_t biHeight) {
  VIDEOINFOHEADER header{};
  BITMAPINFOHEADER& bitmap = header.bmiHeader;
  bitmap.biSize = sizeof bitmap;
  bitmap.biWidth = biWidth;
  bitmap.biHeight = biHeight;
  bitmap.biPlanes = 1;
  bitmap.biBitCount = 24;
  // Rows are padded to four bytes: a width of 5 gives (15 + 3) / 4 * 4 = 16. The absolute height
  // keeps the size positive for top-down frames.
  bitmap.biSizeImage = (3 * std::abs(biWidth) + 3) / 4 * 4 * std::abs(biHeight);
  return AM_MEDIA_TYPE{.majortype = MEDIATYPE_Video,
                       .subtype = MEDIASUBTYPE_RGB24,
                       .bFixedSizeSamples = TRUE,
                       .bTemporalCompression = FALSE,
                       .lSampleSize = bitmap.biSizeImage,
                       .formattype = FORMAT_VideoInfo,
                       .pUnk = nullptr,
                       .cbFormat = sizeof header,
                       .pbFormat = reinterpret_cast<BYTE*>(&header)};
}

BITMAPINFOHEADER& BitmapOf(CMediaType& type) {
  // The format block must hold a VIDEOINFOHEADER. The reference points into it, so it lasts only
  // as long as the type keeps that block.
  return reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
}

HRESULT SourcePin::Send(const Sample& sample) {
  ComPtr<IMediaSample> buffer;
  HRESULT result = GetDeliveryBuffer(buffer.Put(), nullptr, nullptr, 0);
  // Set before the copy, so that more bytes than the buffer holds are refused before one is
  // written.
  if (SUCCEEDED(result)) result = buffer->SetActualDataLength(static_cast<LONG>(sample.bytes.size()));
  if (FAILED(result)) return result;

  BYTE* bytes = nullptr;
  buffer->GetPointer(&bytes);
  std::ranges::copy(sample.bytes, bytes);
  SetInterval(buffer.Get(), &IMediaSample::SetTime, sample.times);
  SetInterval(buffer.Get(), &IMediaSample::SetMediaTime, sample.mediaTimes);
  buffer->SetSyncPoint(sample.syncPoint);
  buffer->SetPreroll(sample.preroll);
  buffer->SetDiscontinuity(sample.discontinuity);
  if (auto changed = sample.type) buffer->SetMediaType(&*changed);
  return Deliver(buffer.Get());
}

HRESULT SourcePin::DecideBufferSize(IMemAllocator* candidate, ALLOCATOR_PROPERTIES* wanted) {
  wanted->cBuffers = 1;
  // The default of 1048576 bytes gives way to a larger frame, such as 1500000 bytes for 1000 by
  // 500 in RGB24.
  wanted->cbBuffer = std::max<LONG>(bufferBytes, CopyMediaType().lSampleSize);
  ALLOCATOR_PROPERTIES actual;
  return candidate->SetProperties(wanted, &actual);
}

STDMETHODIMP SourcePin::Notify(IBaseFilter*, Quality quality) {
  reportedLateness.push_back(quality.Late);
  return S_OK;
}

HRESULT SinkPin::GetMediaType(int index, CMediaType* proposed) {
  if (index < 0 || static_cast<size_t>(index) >= offers.size()) return VFW_S_NO_MORE_ITEMS;
  *proposed = offers[index];
  return S_OK;
}

STDMETHODIMP SinkPin::GetAllocator(IMemAllocator** result) {
  return offersAllocator ? CBaseInputPin::GetAllocator(result) : VFW_E_NO_ALLOCATOR;
}

STDMETHODIMP SinkPin::NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) {
  chosen->GetProperties(&agreed);
  // Noted before the refusal, so a test can see what a refused allocator had too.
  const HRESULT refusal = allocatorRefusal(CopyMediaType());
  return FAILED(refusal) ? refusal : CBaseInputPin::NotifyAllocator(chosen, readOnly);
}

STDMETHODIMP SinkPin::Receive(IMediaSample* sample) {
  if (onReceive) return onReceive(sample);
  BYTE* bytes = nullptr;
  sample->GetPointer(&bytes);
  const MediaTypePtr changed = TypeOfSample(sample);
  samples.push_back({.bytes = Bytes(bytes, bytes + sample->GetActualDataLength()),
                     .times = GetInterval(sample, &IMediaSample::GetTime),
                     .mediaTimes = GetInterval(sample, &IMediaSample::GetMediaTime),
                     .syncPoint = sample->IsSyncPoint() == S_OK,
                     .preroll = sample->IsPreroll() == S_OK,
                     .discontinuity = sample->IsDiscontinuity() == S_OK,
                     .type = changed ? std::optional<CMediaType>(*changed) : std::nullopt});
  return S_OK;
}

STDMETHODIMP SinkPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  // The rate is written with six decimals, as in "segment 0 100 1.000000".
  return Note("segment " + std::to_string(start) + " " + std::to_string(stop) + " " + std::to_string(rate));
}

// The events that end here are answered with S_OK and not passed to the base class.
HRESULT SinkPin::Note(std::string event) {
  events.push_back(std::move(event));
  return S_OK;
}

}  // namespace lumaveil::test

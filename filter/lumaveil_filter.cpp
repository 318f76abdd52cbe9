// The filter's creation, its COM identity and the media types that it takes.
#include "lumaveil_filter.h"

#include <dvdmedia.h>

#include <new>

namespace lumaveil {
namespace {

bool IsRgb24VideoInfo(const CMediaType* type) {
  if (!type || type->majortype != MEDIATYPE_Video || type->subtype != MEDIASUBTYPE_RGB24) return false;
  const auto* const header = type->Format<VIDEOINFOHEADER>(FORMAT_VideoInfo);
  return header && header->bmiHeader.biBitCount == 8 * kPixelBytes;
}

}  // namespace

BitmapSize BitmapSizeOf(const CMediaType& type) {
  const auto sizeIn = [](const auto* header) -> BitmapSize {
    return {header->bmiHeader.biWidth, header->bmiHeader.biHeight};
  };
  if (const auto* header = type.Format<VIDEOINFOHEADER>(FORMAT_VideoInfo)) return sizeIn(header);
  if (const auto* header = type.Format<VIDEOINFOHEADER2>(FORMAT_VideoInfo2)) return sizeIn(header);
  return {};
}

CUnknown* CLumaveilFilter::CreateInstance(IUnknown* outer, HRESULT* result) {
  auto* const filter = new (std::nothrow) CLumaveilFilter(outer);
  if (!filter && result) *result = E_OUTOFMEMORY;
  return filter;
}

CLumaveilFilter::CLumaveilFilter(IUnknown* outer) : Implements(outer, CLSID_Lumaveil) {
  cpu_choose_dispatch_level();
}

HRESULT CLumaveilFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IZQEffects45) return Expose<IZQEffects45>(this, ppv);
  if (riid == IID_IZQMotDetConfig45) return Expose<IZQMotDetConfig45>(this, ppv);
  if (riid == IID_IZQChromaKey) return Expose<IZQChromaKey>(this, ppv);
  if (riid == IID_IZQEffectsPro) return Expose<IZQEffectsPro>(this, ppv);
  return CTransformFilter::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CLumaveilFilter::CheckInputType(const CMediaType* mtIn) {
  if (!mtIn) return E_POINTER;
  if (mtIn->formattype != FORMAT_VideoInfo) return E_INVALIDARG;
  return IsRgb24VideoInfo(mtIn) ? S_OK : E_FAIL;
}

// Widths are not compared, since renderers ask for wider rows; the rows are not converted to them either.
HRESULT CLumaveilFilter::CheckTransform(const CMediaType* mtIn, const CMediaType* mtOut) {
  if (!mtIn || !mtOut) return E_POINTER;
  const bool fits = IsRgb24VideoInfo(mtIn) && IsRgb24VideoInfo(mtOut) &&
                    BitmapSizeOf(*mtIn).biHeight == BitmapSizeOf(*mtOut).biHeight;
  return fits ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CLumaveilFilter::DecideBufferSize(IMemAllocator* alloc, ALLOCATOR_PROPERTIES* props) {
  if (!input.IsConnected()) return E_UNEXPECTED;
  if (!alloc || !props) return E_POINTER;

  const CMediaType type = input.CopyMediaType();
  const int32_t bytes = BufferBytesFor(BitmapSizeOf(type), static_cast<int32_t>(type.GetSampleSize()));
  props->cBuffers = 1;
  props->cbBuffer = bytes;
  ALLOCATOR_PROPERTIES actual{};
  if (const HRESULT result = alloc->SetProperties(props, &actual); FAILED(result)) return result;
  return actual.cBuffers < 1 || actual.cbBuffer < bytes ? E_FAIL : S_OK;
}

HRESULT CLumaveilFilter::GetMediaType(int position, CMediaType* pmt) {
  if (!input.IsConnected()) return E_UNEXPECTED;
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  if (!pmt) return E_POINTER;
  *pmt = input.CopyMediaType();
  return S_OK;
}

bool CLumaveilFilter::FramesFit(const CMediaType& mtOut, LONG bufferBytes) {
  return BufferHolds(bufferBytes, BitmapSizeOf(mtOut), static_cast<int32_t>(mtOut.GetSampleSize()));
}

}  // namespace lumaveil

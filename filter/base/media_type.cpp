/*
 * Copies, compares and frees media types so that each CMediaType holds a format block and a
 * reference to pUnk of its own. Copying acquires both, Detach gives them up and leaves the empty
 * type, and the destructor frees what remains.
 */
#include "base/media_type.h"

#include <algorithm>
#include <span>
#include <utility>

namespace lumaveil {
namespace {

std::span<const BYTE> FormatBytes(const AM_MEDIA_TYPE& type) {
  // A size without a pointer counts as no format.
  return {type.pbFormat, type.pbFormat ? type.cbFormat : 0};
}

void FreeContents(const AM_MEDIA_TYPE& type) {
  if (type.cbFormat != 0) CoTaskMemFree(type.pbFormat);
  if (type.pUnk) type.pUnk->Release();
}

}  // namespace

// The base copy duplicates pointers that still belong to the other type. So pbFormat is cleared
// before the allocation, and if that fails, Detach drops pUnk without releasing it, as no
// reference has been added yet.
CMediaType::CMediaType(const AM_MEDIA_TYPE& other) : AM_MEDIA_TYPE(other) {
  const std::span format = FormatBytes(other);
  cbFormat = static_cast<ULONG>(format.size());
  pbFormat = nullptr;
  if (!format.empty()) {
    pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(format.size()));
    if (!pbFormat) {
      Detach();
      return;
    }
    std::ranges::copy(format, pbFormat);
  }
  if (pUnk) pUnk->AddRef();
}

CMediaType& CMediaType::operator=(CMediaType other) noexcept {
  std::swap<AM_MEDIA_TYPE>(*this, other);
  return *this;
}

CMediaType::~CMediaType() { FreeContents(*this); }

// Sizes are compared through GetSampleSize, so lSampleSize is ignored where samples have no fixed
// size. pUnk is not compared.
bool CMediaType::operator==(const CMediaType& other) const {
  return majortype == other.majortype && subtype == other.subtype && formattype == other.formattype &&
         GetSampleSize() == other.GetSampleSize() &&
         std::ranges::equal(FormatBytes(*this), FormatBytes(other));
}

AM_MEDIA_TYPE CMediaType::Detach() { return std::exchange<AM_MEDIA_TYPE>(*this, {}); }

bool CMediaType::Matches(const CMediaType& partial) const {
  // Only the partial type's GUID_NULL is a wildcard; one on our side does not match a GUID that is
  // asked for.
  const auto agree = [](REFGUID ours, REFGUID wanted) { return wanted == GUID_NULL || ours == wanted; };
  return agree(majortype, partial.majortype) && agree(subtype, partial.subtype) &&
         agree(formattype, partial.formattype);
}

void DeleteMediaType::operator()(AM_MEDIA_TYPE* type) const {
  FreeContents(*type);
  CoTaskMemFree(type);
}

MediaTypePtr CreateMediaType(CMediaType type) {
  auto* const block = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  // If the allocation failed, the parameter still owns the contents and frees them.
  if (block) *block = type.Detach();
  return MediaTypePtr(block);
}

MediaTypePtr TypeOfSample(IMediaSample* sample) {
  AM_MEDIA_TYPE* type = nullptr;
  return MediaTypePtr(sample->GetMediaType(&type) == S_OK ? type : nullptr);
}

}  // namespace lumaveil

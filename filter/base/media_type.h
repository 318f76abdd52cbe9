// A media type that owns its format block.
#pragma once

#include <dshow.h>

#include <memory>

namespace lumaveil {

class CMediaType : public AM_MEDIA_TYPE {
 public:
  CMediaType() : AM_MEDIA_TYPE{} {}
  // Without memory the copy is the empty type, which no pin accepts.
  CMediaType(const AM_MEDIA_TYPE& other);
  CMediaType(const CMediaType& other) : CMediaType(static_cast<const AM_MEDIA_TYPE&>(other)) {}
  CMediaType(CMediaType&& other) noexcept : AM_MEDIA_TYPE(other.Detach()) {}
  CMediaType& operator=(CMediaType other) noexcept;
  ~CMediaType();

  bool operator==(const CMediaType& other) const;

  // Hands the contents to the caller, who must free them.
  AM_MEDIA_TYPE Detach();

  // Whether the major type or the format is left open.
  bool IsPartial() const { return majortype == GUID_NULL || formattype == GUID_NULL; }
  // Whether this agrees with all that `partial` does not leave open.
  bool Matches(const CMediaType& partial) const;

  // 0 unless all samples have one size.
  ULONG GetSampleSize() const { return bFixedSizeSamples ? lSampleSize : 0; }

  // The format block, if it is of the kind named and holds a whole Header; else null.
  template <class Header>
  const Header* Format(REFGUID kind) const {
    const bool present = formattype == kind && pbFormat && cbFormat >= sizeof(Header);
    return present ? reinterpret_cast<const Header*>(pbFormat) : nullptr;
  }
};

// A type in a block of its own, as enumerators and samples return it.
struct DeleteMediaType {
  void operator()(AM_MEDIA_TYPE* type) const;
};
using MediaTypePtr = std::unique_ptr<AM_MEDIA_TYPE, DeleteMediaType>;

// Null without memory.
MediaTypePtr CreateMediaType(CMediaType type);

// The type that a sample brings when the format changes with it; else null.
MediaTypePtr TypeOfSample(IMediaSample* sample);

}  // namespace lumaveil

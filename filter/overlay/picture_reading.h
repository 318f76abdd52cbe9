// Picture files: decoded from a copy in memory, and told apart from other files by their first bytes, and
// from their own earlier versions without being read.
#pragma once

#include <optional>

#include "overlay/gdiplus_objects.h"

namespace lumaveil {

// What a load gave, or null and whether a later try may give it.
template <class Value>
struct Loaded {
  Value value;
  // The try cost no more than opening the file and its first bytes: it could not be opened or read now, or
  // there was no memory to read it into. Any later failure is the file's own or cost a whole read, and is
  // worth remembering: the file is no picture or does not decode, or its picture could not be prepared.
  bool mayPassLater = false;
};

// Null unless the file holds a picture. Only its first bytes are read unless they begin a kind of picture
// that GDI+ decodes; then it is read whole, and not kept open. The name may be null.
Loaded<Owned<gdip::GpBitmap>> OpenPictureFile(const wchar_t* fileName);

// What shows that a file has changed: its size and the times it was made, last written and last changed. The
// time of change moves with every write and every renaming, so together they see a rewrite that keeps the
// size and the time of writing, and a file renamed over another or deleted and made again.
struct FileStamp {
  uint64_t size = 0;
  uint64_t creation = 0;
  uint64_t lastWrite = 0;
  uint64_t lastChange = 0;

  bool operator==(const FileStamp&) const = default;
};

// Without opening the file, so whoever holds it. Nothing if it cannot be found: it is missing, say. The name
// may be null.
std::optional<FileStamp> StampOf(const wchar_t* fileName);

}  // namespace lumaveil

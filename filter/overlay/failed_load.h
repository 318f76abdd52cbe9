// Remembers a picture file that could not be loaded, so that it is not read again until something changes.
//
// A damaged file can take seconds and gigabytes to fail, and it would fail again at every frame.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "pixels/packed_picture.h"

namespace lumaveil {

// What shows that a file has changed: its size and the time it was last written. All 0 for a missing file.
struct FileStamp {
  uint64_t size = 0;
  uint64_t lastWrite = 0;
  bool exists = false;

  bool operator==(const FileStamp&) const = default;
};

// The name may be null.
FileStamp StampOf(const wchar_t* fileName);

// `Settings` are what else the load depended on.
template <class Settings>
class FailedLoad {
 public:
  // Calls `load` unless it failed for this file and these settings, and neither has changed since.
  template <class Loader>
  PackedPicture Load(const wchar_t* fileName, const Settings& settings, Loader load) {
    // Taken before the file is read, so that a change while it is read brings another try.
    const FileStamp stamp = StampOf(fileName);
    const std::wstring_view name = fileName ? fileName : L"";
    // Compared in place: a file that stays broken costs no allocation at each frame.
    if (failed && failed->fileName == name && failed->settings == settings && failed->stamp == stamp)
      return {};
    PackedPicture picture = load();
    failed = picture ? std::nullopt : std::optional<Attempt>({std::wstring(name), settings, stamp});
    return picture;
  }

 private:
  struct Attempt {
    std::wstring fileName;
    Settings settings;
    FileStamp stamp;
  };

  std::optional<Attempt> failed;
};

}  // namespace lumaveil

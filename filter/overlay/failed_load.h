// Remembers a picture file that failed to load, so that it is not read again until something changes.
//
// A damaged file can take seconds and gigabytes to fail, and it would fail again at every frame. Only what
// lies in the file is remembered: one that could not be opened or read for a moment is tried again at the
// next frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "overlay/picture_reading.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

// `Settings` are what else the load depended on.
template <class Settings>
class FailedLoad {
 public:
  // Calls `load` unless the file itself failed for these settings, and neither has changed since.
  template <class Loader>
  PackedPicture Load(const wchar_t* fileName, const Settings& settings, Loader load) {
    // Taken before the file is read, so that a change while it is read brings another try.
    const std::optional<FileStamp> stamp = StampOf(fileName);
    const std::wstring_view name = fileName ? fileName : L"";
    // Compared in place: a file that stays broken costs no allocation at each frame.
    if (stamp && failed && failed->stamp == *stamp && failed->fileName == name &&
        failed->settings == settings)
      return {};
    Loaded<PackedPicture> loaded = load();
    if (loaded.value || loaded.mayPassLater || !stamp) {
      failed.reset();
    } else {
      failed = Attempt{std::wstring(name), settings, *stamp};
    }
    return std::move(loaded.value);
  }

  void Forget() { failed.reset(); }

 private:
  struct Attempt {
    std::wstring fileName;
    Settings settings;
    FileStamp stamp;
  };

  std::optional<Attempt> failed;
};

}  // namespace lumaveil

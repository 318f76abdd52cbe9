// The chroma key's background: a picture file, scaled to the frame's size when it is first needed.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "overlay/failed_load.h"
#include "overlay/picture_loader.h"

namespace lumaveil {

// For frames of one size. A file that failed to load is tried again once it changes, or after another file
// was tried; one that could not be opened or read, at the next frame. Naming it again changes nothing, as a
// host may do before every frame.
class KeyBackground {
 public:
  // What reads and scales the file; the tests count its calls.
  using Loader = Loaded<PackedPicture> (*)(const wchar_t* fileName, PxSize frameSize);

  explicit KeyBackground(Loader loader = LoadKeyBackground) : load(loader) {}

  // Another file, or none for null. A picture that is loaded gives way to the new one at once.
  void Name(const wchar_t* fileName, PxSize frameSize);

  // Loaded for frames of this size if need be; false if it cannot be loaded.
  const PackedPicture& For(PxSize frameSize);

  // Forgets the picture and any failure, as for frames of another size. The name stays.
  void Clear();

 private:
  void Load(PxSize frameSize);

  Loader load;
  std::optional<std::wstring> fileName;
  PackedPicture picture;
  FailedLoad<std::monostate> failed;
};

}  // namespace lumaveil

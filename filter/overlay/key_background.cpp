/*
 * Keeps one background picture, which is loaded on request and stays until it is renamed or
 * cleared.
 */
#include "overlay/key_background.h"

namespace lumaveil {

void KeyBackground::Name(const wchar_t* name, PxSize frameSize) {
  fileName = name ? std::optional<std::wstring>(name) : std::nullopt;
  // Without a picture, the new name is only noted and the next For loads it.
  if (picture) Load(frameSize);
}

const PackedPicture& KeyBackground::For(PxSize frameSize) {
  if (!picture) Load(frameSize);
  return picture;
}

void KeyBackground::Clear() {
  picture = {};
  failed.Forget();
}

void KeyBackground::Load(PxSize frameSize) {
  const wchar_t* const name = fileName ? fileName->c_str() : nullptr;
  picture = failed.Load(name, {}, [&] { return load(name, frameSize); });
}

}  // namespace lumaveil

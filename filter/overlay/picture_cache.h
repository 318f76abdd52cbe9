// The picture overlay: each picture is decoded, keyed and scaled once and laid over every frame.
#pragma once

#include <array>
#include <span>
#include <string>

#include "lumaveil.h"
#include "overlay/failed_load.h"
#include "overlay/picture_loader.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

// For frames of one size. A picture is known by its bitmap handle or else its file name, so records that
// name the same one with the same colour key share it, in the placement of the record that loaded it.
class PictureCache {
 public:
  static constexpr int kCapacity = 30;

  // What reads, keys and places a record's picture; the tests count its calls.
  using Loader = Loaded<PackedPicture> (*)(const EffectRecord& record, PxSize frameSize);

  explicit PictureCache(Loader loader = LoadOverlayPicture) : load(loader) {}

  // Loads the record's picture if need be. A full cache gives up a picture that no enabled one of
  // `effectSlots` names; if there is none, nothing is drawn. A file that failed to load for the record's id
  // is tried again once it changes, or a record of that id names another file or placement or colour key;
  // one that could not be opened or read, at the next frame. A bitmap handle is tried at every frame.
  void Draw(Frame frame, const EffectRecord& record, std::span<const EffectRecord> effectSlots);
  // Called before a frame's first picture. Of the records that name a file that could not be opened or read,
  // only the first tries it in a frame: a host may show one logo at many places, and a failed open of a held
  // file costs Wine 70 us.
  void StartFrame() { unreadInThisFrame = false; }

  // Forgets the picture that the record names. A failure stays remembered: a host that names the same file
  // again, as a blinking logo does, would otherwise have it decoded again each time.
  void Release(const EffectRecord& record);
  // Forgets every picture and failure.
  void Clear() { *this = PictureCache(load); }

 private:
  struct Entry {
    bool InUse() const { return static_cast<bool>(pixels); }
    bool IsNamedBy(const EffectRecord& record) const;

    PackedPicture pixels;
    int32_t handle = 0;
    std::wstring name;  // Counts only without a handle.
    int32_t keyColor = 0;
    int32_t keyEnabled = 0;
  };

  // Each gives null if there is no such entry.
  Entry* Find(const EffectRecord& record);
  Entry* FindRoom(std::span<const EffectRecord> effectSlots);
  Entry* Load(const EffectRecord& record, PxSize frameSize, std::span<const EffectRecord> effectSlots);

  // What a picture's preparation depends on besides its file.
  struct Preparation {
    int32_t placementMode;
    int32_t keyColor;
    int32_t keyEnabled;

    bool operator==(const Preparation&) const = default;
  };

  PackedPicture LoadPixels(const EffectRecord& record, PxSize frameSize);

  Loader load;
  std::array<Entry, kCapacity> entries;
  std::array<FailedLoad<Preparation>, kEffectSlotCount> failures;  // For each effect id.
  // The file that could not be opened or read in this frame, if `unreadInThisFrame`.
  std::wstring unreadName;
  bool unreadInThisFrame = false;
};

}  // namespace lumaveil

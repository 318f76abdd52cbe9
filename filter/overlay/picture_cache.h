// The picture overlay: each picture is decoded, keyed and scaled once and laid over every frame.
#pragma once

#include <array>
#include <span>
#include <string>

#include "lumaveil.h"
#include "pixels/packed_picture.h"

namespace lumaveil {

// For frames of one size. A picture is known by its bitmap handle or else its file name, so records that
// name the same one with the same colour key share it, in the placement of the record that loaded it.
class PictureCache {
 public:
  static constexpr int kCapacity = 30;

  // Loads the record's picture if need be. A full cache gives up a picture that no enabled one of
  // `effectSlots` names; if there is none, nothing is drawn.
  void Draw(Frame frame, const EffectRecord& record, std::span<const EffectRecord> effectSlots);

  // Forgets the picture that the record names.
  void Release(const EffectRecord& record);
  void Clear() { entries = {}; }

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

  std::array<Entry, kCapacity> entries;
};

}  // namespace lumaveil

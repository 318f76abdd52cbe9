// The filter's own copies of the application's effect records.
#pragma once

#include <array>
#include <span>

#include "lumaveil.h"

namespace lumaveil {

// From the application's 0x00RRGGBB to the stored form, which has red in the low byte.
constexpr int32_t SwapColorBytes(int32_t value) {
  return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

// Slot i holds the record with id i, or is empty and has id -1. It owns its strings. Not thread-safe.
class EffectList {
 public:
  EffectList();
  EffectList(const EffectList&) = delete;
  EffectList& operator=(const EffectList&) = delete;
  ~EffectList();

  // Each tells whether it stored the record: not a null one or one with a bad id, and Update only in a slot
  // that is occupied.
  bool Add(const EffectRecord* record);
  bool Update(const EffectRecord* record);

  // Returns the slot, which stays occupied if it was; null for a bad id.
  const EffectRecord* Disable(int32_t id);

  // Both need a valid id.
  void ReleaseTextStrings(int32_t id);
  void Vacate(int32_t id) { effectSlots[id].id = kEmpty; }

  std::span<const EffectRecord> Slots() const { return effectSlots; }
  // Records ever added: a bound on the occupied slots, not their number.
  int32_t Count() const { return effectCount; }

 private:
  static constexpr int32_t kEmpty = -1;

  std::array<EffectRecord, kEffectSlotCount> effectSlots{};
  int32_t effectCount = 0;
};

}  // namespace lumaveil

/*
 * Keeps prepared pictures in a fixed array of entries and draws them over frames. Draw looks for
 * an entry that the record names, and on a miss or a changed colour key goes through Load, which
 * finds room and then gets the pixels from LoadPixels. Failures are held apart from the entries,
 * so releasing a picture does not forget them.
 */
#include "overlay/picture_cache.h"

#include <algorithm>

#include "pixels/blend.h"

namespace lumaveil {
namespace {

template <class Entries, class Predicate>
auto* FirstOrNull(Entries& entries, Predicate predicate) {
  const auto found = std::ranges::find_if(entries, predicate);
  return found == entries.end() ? nullptr : &*found;
}

// The failures are remembered for each effect id.
bool HasId(const EffectRecord& record) { return record.id >= 0 && record.id < kEffectSlotCount; }

bool ShowsPicture(const EffectRecord& slot) {
  return slot.id >= 0 && slot.enabled && slot.type == EFFECT_PICTURE;
}

}  // namespace

bool PictureCache::Entry::IsNamedBy(const EffectRecord& record) const {
  // A vacant entry still has default values that a record could match, so InUse is tested first. A
  // handle other than 0 decides alone; with 0 the names must agree, and a null name matches
  // nothing.
  if (!InUse() || handle != record.bitmapHandle) return false;
  return handle != 0 || (record.fileName && name == record.fileName);
}

void PictureCache::Draw(Frame frame, const EffectRecord& record, std::span<const EffectRecord> effectSlots) {
  Entry* entry = Find(record);
  if (!entry || entry->keyEnabled != record.keyEnabled || entry->keyColor != record.keyColor) {
    // Emptied before loading, so that Load finds at least this entry vacant and no second entry
    // answers to the same name. If loading then fails, the old picture is gone too.
    if (entry) *entry = {};  // The same picture under another colour key.
    entry = Load(record, frame.Size(), effectSlots);
  }
  if (entry)
    DrawOverFrame(entry->pixels, frame, record.pictureX, record.pictureY, record.pictureTransparency);
}

void PictureCache::Release(const EffectRecord& record) {
  if (Entry* entry = Find(record)) *entry = {};
}

PictureCache::Entry* PictureCache::Find(const EffectRecord& record) {
  return FirstOrNull(entries, [&](const Entry& entry) { return entry.IsNamedBy(record); });
}

PictureCache::Entry* PictureCache::FindRoom(std::span<const EffectRecord> effectSlots) {
  if (Entry* vacant = FirstOrNull(entries, [](const Entry& entry) { return !entry.InUse(); })) return vacant;
  // A picture named only by slots that are disabled or of another type may be replaced.
  return FirstOrNull(entries, [&](const Entry& entry) {
    return std::ranges::none_of(
        effectSlots, [&](const EffectRecord& slot) { return ShowsPicture(slot) && entry.IsNamedBy(slot); });
  });
}

PictureCache::Entry* PictureCache::Load(const EffectRecord& record, PxSize frameSize,
                                        std::span<const EffectRecord> effectSlots) {
  // Room comes first, so a full cache costs no decoding. The entry found is overwritten only once
  // the new pixels exist, so a failed load leaves its old picture in place.
  Entry* entry = FindRoom(effectSlots);
  if (!entry) return nullptr;
  PackedPicture pixels = LoadPixels(record, frameSize);
  if (!pixels) return nullptr;
  *entry = {.pixels = std::move(pixels),
            .handle = record.bitmapHandle,
            .name = record.bitmapHandle ? L"" : record.fileName,
            .keyColor = record.keyColor,
            .keyEnabled = record.keyEnabled};
  return entry;
}

// A bitmap that the host holds is cheap to try again, and shows no change.
PackedPicture PictureCache::LoadPixels(const EffectRecord& record, PxSize frameSize) {
  if (record.bitmapHandle) return load(record, frameSize).value;
  const bool named = record.fileName != nullptr;
  // Checked ahead of the failures kept by id, so that it also holds back records with other ids.
  if (named && unreadInThisFrame && unreadName == record.fileName) return {};
  // Whether a file can be opened and read now does not depend on the record.
  const auto loadRecord = [&] {
    Loaded<PackedPicture> loaded = load(record, frameSize);
    if (!loaded.value && loaded.mayPassLater && named) {
      unreadName = record.fileName;
      unreadInThisFrame = true;
    }
    return loaded;
  };
  // An id outside the array has no failure record, so its file is tried at each Draw that finds no
  // entry, save for the check above.
  if (!HasId(record)) return loadRecord().value;
  const Preparation preparation{record.placementMode, record.keyColor, record.keyEnabled};
  return failures[record.id].Load(record.fileName, preparation, loadRecord);
}

}  // namespace lumaveil

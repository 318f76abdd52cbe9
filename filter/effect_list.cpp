#include "effect_list.h"

#include <oleauto.h>

#include <utility>

namespace lumaveil {
namespace {

bool IsValidId(int32_t id) { return id >= 0 && id < kEffectSlotCount; }

auto StringsOf(EffectRecord& record) {
  TextSettings& text = record.textSettings;
  return std::array{&record.fileName, &text.dateTimeFormat, &text.fontName, &text.text};
}

auto ColorsOf(EffectRecord& record) {
  TextSettings& text = record.textSettings;
  return std::array{&text.textColor,    &text.backgroundColor, &text.gradientColor1, &text.gradientColor2,
                    &text.effectColor1, &text.effectColor2,    &text.shapeColor,     &record.keyColor};
}

void ReleaseString(BSTR* string) { SysFreeString(std::exchange(*string, nullptr)); }

void ReleaseStrings(EffectRecord& slot) {
  for (BSTR* string : StringsOf(slot)) ReleaseString(string);
}

void ResetEffectRecord(EffectRecord& slot) {
  ReleaseStrings(slot);
  slot = {};
  for (BSTR* string : {&slot.textSettings.text, &slot.textSettings.fontName, &slot.fileName}) {
    *string = SysAllocString(L"");
  }
}

// A string that cannot be duplicated becomes null.
void CopyEffectRecord(const EffectRecord& source, EffectRecord& slot) {
  ReleaseStrings(slot);
  slot = source;
  for (int32_t* color : ColorsOf(slot)) *color = SwapColorBytes(*color);
  for (BSTR* string : StringsOf(slot)) *string = SysAllocString(*string);
}

}  // namespace

EffectList::EffectList() {
  for (EffectRecord& slot : effectSlots) slot.id = kEmpty;
}

EffectList::~EffectList() {
  for (EffectRecord& slot : effectSlots) ReleaseStrings(slot);
}

bool EffectList::Add(const EffectRecord* record) {
  if (!record || !IsValidId(record->id)) return false;
  EffectRecord& slot = effectSlots[record->id];
  ResetEffectRecord(slot);
  CopyEffectRecord(*record, slot);
  if (effectCount < INT32_MAX) ++effectCount;
  return true;
}

bool EffectList::Update(const EffectRecord* record) {
  if (!record || !IsValidId(record->id) || effectSlots[record->id].id == kEmpty) return false;
  CopyEffectRecord(*record, effectSlots[record->id]);
  return true;
}

const EffectRecord* EffectList::Disable(int32_t id) {
  if (!IsValidId(id)) return nullptr;
  effectSlots[id].enabled = 0;
  return &effectSlots[id];
}

void EffectList::ReleaseTextStrings(int32_t id) {
  TextSettings& text = effectSlots[id].textSettings;
  for (BSTR* string : {&text.fontName, &text.text, &text.dateTimeFormat}) ReleaseString(string);
}

}  // namespace lumaveil

/*
 * Blends an id's stored rendering over the frame, remaking it first if it is invalid or its clock
 * string has changed.
 */
#include "overlay/text_cache.h"

#include "overlay/date_time.h"
#include "pixels/blend.h"

namespace lumaveil {
namespace {

std::wstring ClockString(const TextSettings& settings) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return FormatDateTime(settings.dateTimeFormat, now);
}

}  // namespace

void TextCache::Draw(int32_t id, Frame frame, const TextSettings& settings) {
  Entry& entry = entries[id];
  if (settings.dateTimeMode) {
    std::wstring now = ClockString(settings);
    // Compares the formatted strings, so a clock showing only hours and minutes is not rendered
    // again within the minute.
    if (now != entry.clockString) entry.valid = false;
    entry.clockString = std::move(now);
  }
  if (!entry.valid) {
    const wchar_t* text = settings.dateTimeMode ? entry.clockString.c_str() : settings.text;
    // A failed rendering stays invalid: nothing is drawn, and the next call tries again.
    entry.valid = canvas.Render(settings, text ? text : L"", frame.Size(), entry.text);
  }
  if (entry.valid) DrawOverFrame(entry.text.picture, frame, entry.text.x, entry.text.y);
}

}  // namespace lumaveil

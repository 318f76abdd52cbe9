#include "overlay/text_cache.h"

#include "overlay/date_time.h"
#include "pixels/blend.h"

namespace lumaveil {
namespace {

std::wstring OverlayString(const TextSettings& settings) {
  if (!settings.dateTimeMode) return settings.text ? settings.text : L"";
  SYSTEMTIME now;
  GetLocalTime(&now);
  return FormatDateTime(settings.dateTimeFormat, now);
}

}  // namespace

void TextCache::Draw(int32_t id, Frame frame, const TextSettings& settings) {
  Entry& entry = entries[id];
  if (settings.dateTimeMode) Invalidate(id);
  if (!entry.valid) entry.valid = canvas.Render(settings, OverlayString(settings), frame.Size(), entry.text);
  if (entry.valid) DrawOverFrame(entry.text.picture, frame, entry.text.x, entry.text.y);
}

}  // namespace lumaveil

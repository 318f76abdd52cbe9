#include "overlay/text_cache.h"

#include "overlay/date_time.h"
#include "overlay/lettering.h"
#include "overlay/text_canvas.h"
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
  PackedPicture& entry = entries[id];
  if (settings.dateTimeMode) Invalidate(id);
  if (!entry) {
    entry = RenderTextCanvas(settings, OverlayString(settings), frame.Size());
    // Once is enough: another transparency comes with another record, and so with another rendering.
    if (entry) LowerAlpha(entry.Pixels(), entry.Size(), settings.textTransparency);
  }
  const bool boxed = IsBoxed(settings);
  DrawOverFrame(entry, frame, boxed ? settings.textX : 0, boxed ? settings.textY : 0);
}

}  // namespace lumaveil

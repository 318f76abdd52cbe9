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
  RenderedText& entry = entries[id];
  if (settings.dateTimeMode) Invalidate(id);
  if (!IsValid(id)) {
    entry = RenderTextCanvas(settings, OverlayString(settings), frame.Size());
    // Once is enough: another transparency comes with another record, and so with another rendering.
    if (IsValid(id)) LowerAlpha(entry.picture.Pixels(), entry.picture.Size(), settings.textTransparency);
  }
  DrawOverFrame(entry.picture, frame, entry.x, entry.y);
}

}  // namespace lumaveil

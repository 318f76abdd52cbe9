// A string in a record's font, and the eight ways to draw it.
#pragma once

#include <string>

#include "lumaveil.h"
#include "overlay/gdiplus_objects.h"

namespace lumaveil {

// Refers to the settings and the string. With no characters or no usable font it measures and draws nothing.
class Lettering {
 public:
  Lettering(const TextSettings& textSettings, const std::wstring& overlayString);

  gdip::SizeF Measure(gdip::GpGraphics* graphics) const;

  // Draws the record's text effect. `extent` is what Measure gave. `target` belongs either to `textCanvas` or
  // to a bitmap that will be turned and laid over it.
  void Draw(gdip::GpGraphics* target, gdip::PointF origin, gdip::SizeF extent,
            gdip::GpBitmap* textCanvas) const;

 private:
  bool CanDraw() const { return !string.empty() && font; }
  gdip::RectF Box() const;
  Owned<gdip::GpBrush> TextBrush(gdip::SizeF extent) const;
  Owned<gdip::GpPath> Outline(gdip::PointF origin) const;
  void DrawString(gdip::GpGraphics* target, gdip::RectF layout, float offset, gdip::GpBrush* brush) const;
  void DrawRelief(gdip::GpGraphics* target, gdip::PointF origin, gdip::GpBrush* textBrush) const;
  void DrawHalo(gdip::GpGraphics* target, gdip::PointF origin, gdip::GpBrush* textBrush,
                gdip::GpBitmap* textCanvas) const;

  const TextSettings& settings;
  const std::wstring& string;
  Owned<gdip::GpFontFamily> family;
  Owned<gdip::GpFont> font;
  Owned<gdip::GpStringFormat> format;
};

inline bool IsBoxed(const TextSettings& settings) { return settings.boxWidth > 0; }

}  // namespace lumaveil

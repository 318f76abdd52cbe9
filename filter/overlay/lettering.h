// A string in a record's font, and the eight ways to draw it.
#pragma once

#include <optional>
#include <string>

#include "lumaveil.h"
#include "overlay/flat_path.h"
#include "overlay/gdiplus_objects.h"
#include "overlay/work_limit.h"

namespace lumaveil {

// Refers to the settings and the string. With no characters, no usable font or too much work it has no extent
// and draws nothing.
class Lettering {
 public:
  // Measures the string as `graphics` would draw it.
  Lettering(const TextSettings& textSettings, const std::wstring& overlayString, gdip::GpGraphics* graphics,
            WorkLimit workLimit);

  gdip::SizeF Extent() const { return extent.value_or(gdip::SizeF()); }

  // Draws the record's text effect. `target` belongs either to `textCanvas` or to a bitmap that will be
  // turned and laid over it.
  void Draw(gdip::GpGraphics* target, gdip::PointF origin, gdip::GpBitmap* textCanvas) const;

 private:
  bool IsWrapped() const;
  std::optional<gdip::SizeF> Measure(gdip::GpGraphics* graphics) const;
  gdip::RectF Box() const;
  Owned<gdip::GpBrush> TextBrush() const;
  FlatPath Outline(gdip::PointF origin) const;
  Owned<gdip::GpPath> Affordable(gdip::GpGraphics* target, const FlatPath& outline, float penWidth) const;
  void Fill(gdip::GpGraphics* target, const FlatPath& outline, gdip::GpBrush* brush) const;
  void Stroke(gdip::GpGraphics* target, const FlatPath& outline, gdip::ARGB color, float width) const;
  void DrawString(gdip::GpGraphics* target, gdip::RectF layout, float offset, gdip::GpBrush* brush) const;
  void DrawRelief(gdip::GpGraphics* target, gdip::PointF origin, gdip::GpBrush* textBrush) const;
  void DrawHalo(gdip::GpGraphics* target, gdip::PointF origin, gdip::GpBrush* textBrush,
                gdip::GpBitmap* textCanvas) const;

  const TextSettings& settings;
  const std::wstring& string;
  const WorkLimit limit;
  Owned<gdip::GpFontFamily> family;
  Owned<gdip::GpFont> font;
  Owned<gdip::GpStringFormat> format;
  std::optional<gdip::SizeF> extent;  // Absent when nothing is to be drawn.
};

inline bool IsBoxed(const TextSettings& settings) { return settings.boxWidth > 0; }

// The GDI+ font style of the record's four switches, for its font and its outlines alike.
int StyleOf(const TextSettings& settings);

}  // namespace lumaveil

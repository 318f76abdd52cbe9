#include "overlay/lettering.h"

#include <algorithm>
#include <cmath>

namespace lumaveil {

using namespace gdip;

namespace {

// Alignments and gradients go to GDI+ as they are.
static_assert(TEXT_ALIGN_FAR == int32_t{StringAlignmentFar} &&
              TEXT_GRADIENT_BACKWARD_DIAGONAL == int32_t{LinearGradientModeBackwardDiagonal});

// Taller than any frame. Beyond it Wine's GDI+ stalls the stream for minutes, or crashes.
constexpr int32_t kMaxFontSize = 4096;

constexpr int kWholeString = -1;
constexpr float kFixedReliefDistance = 2;
constexpr float kMiterLimit = 10;  // A new pen's: no corner is longer than this many of its widths.

constexpr ARGB kHaloColor = 0xFFFFFF00;
constexpr float kHaloWidth = 5;
constexpr float kHaloScale = 0.2f;
constexpr float kHaloShift = 50;

// Text that starts farther away cannot reach a canvas, and near the ends of an int32 it crashes Wine's GDI+.
bool IsWithinReach(RectF layout) {
  constexpr float kReach = 1 << 22;
  return std::abs(layout.X) <= kReach && std::abs(layout.Y) <= kReach;
}

Owned<GpStringFormat> MakeStringFormat(const TextSettings& settings) {
  auto format = Make<GpStringFormat>(GdipCreateStringFormat, 0, LANG_NEUTRAL);
  if (settings.alignment >= TEXT_ALIGN_NEAR && settings.alignment <= TEXT_ALIGN_FAR) {
    GdipSetStringFormatAlign(format.get(), static_cast<StringAlignment>(settings.alignment));
  }
  GdipSetStringFormatFlags(format.get(), (settings.rightToLeft ? StringFormatFlagsDirectionRightToLeft : 0) |
                                             (settings.vertical ? StringFormatFlagsDirectionVertical : 0));
  return format;
}

// The same on both axes, for a canvas that starts at `corner` of the box.
void SetTransform(GpGraphics* target, float scale, float shift, PointF corner) {
  const auto matrix =
      Make<GpMatrix>(GdipCreateMatrix2, scale, 0, 0, scale, shift - corner.X, shift - corner.Y);
  GdipSetWorldTransform(target, matrix.get());
}

}  // namespace

int StyleOf(const TextSettings& settings) {
  return (settings.bold ? FontStyleBold : 0) | (settings.italic ? FontStyleItalic : 0) |
         (settings.underline ? FontStyleUnderline : 0) | (settings.strikeout ? FontStyleStrikeout : 0);
}

Lettering::Lettering(const TextSettings& textSettings, const std::wstring& overlayString,
                     GpGraphics* graphics, WorkLimit workLimit)
    : settings(textSettings),
      string(overlayString),
      limit(workLimit),
      format(MakeStringFormat(textSettings)) {
  if (!settings.fontName || settings.fontSize <= 0 || settings.fontSize > kMaxFontSize) return;
  family = Make<GpFontFamily>(GdipCreateFontFamilyFromName, settings.fontName, nullptr);
  font = Make<GpFont>(GdipCreateFont, family.get(), settings.fontSize, StyleOf(settings), UnitPixel);
  if (font && !string.empty()) extent = Measure(graphics);
}

// Only a relief has the box to lie in. The other effects start at a point, and are not wrapped even in a box.
bool Lettering::IsWrapped() const {
  return IsBoxed(settings) && settings.textEffect >= TEXT_EFFECT_HIGHLIGHT &&
         settings.textEffect <= TEXT_EFFECT_FIXED_RELIEF;
}

// Nothing for a string that would be too much work.
std::optional<SizeF> Lettering::Measure(GpGraphics* graphics) const {
  // The box's height limits only the lines that wrapping makes: on Wine an empty line takes no room.
  const size_t wraps =
      IsWrapped() ? std::min<size_t>(string.size(), settings.boxHeight / settings.fontSize) : 0;
  const size_t lines = 1 + wraps + std::ranges::count(string, L'\n');
  const bool asOutline =
      settings.textEffect >= TEXT_EFFECT_OUTLINE && settings.textEffect <= TEXT_EFFECT_HALO;
  if (!limit.AllowsString(string.size(), lines, settings.fontSize, asOutline)) return {};

  const RectF layout = IsWrapped() ? Box() : RectF();
  RectF bounds;
  GdipMeasureString(graphics, string.c_str(), kWholeString, font.get(), &layout, nullptr, &bounds, nullptr,
                    nullptr);
  // A line that the box cuts short is still drawn whole before it is cut.
  if (!limit.AllowsArea(bounds.Width, std::max<float>(bounds.Height, settings.fontSize))) return {};
  return SizeF(bounds.Width, bounds.Height);
}

void Lettering::Draw(GpGraphics* target, PointF origin, GpBitmap* textCanvas) const {
  if (!extent || !IsWithinReach(VisibleBounds(target))) return;
  const Owned<GpBrush> textBrush = TextBrush();
  switch (settings.textEffect) {
    case TEXT_EFFECT_PLAIN: return DrawString(target, {origin, SizeF()}, 0, textBrush.get());
    case TEXT_EFFECT_HIGHLIGHT:
    case TEXT_EFFECT_SHADOW:
    case TEXT_EFFECT_RELIEF:
    case TEXT_EFFECT_FIXED_RELIEF: return DrawRelief(target, origin, textBrush.get());
    case TEXT_EFFECT_OUTLINE:
      return Stroke(target, Outline(origin), OpaqueColor(settings.textColor), settings.effectSize2);
    case TEXT_EFFECT_FILLED_OUTLINE: {
      const FlatPath outline = Outline(origin);
      Fill(target, outline, textBrush.get());
      return Stroke(target, outline, OpaqueColor(settings.effectColor2), settings.effectSize2);
    }
    case TEXT_EFFECT_HALO: return DrawHalo(target, origin, textBrush.get(), textCanvas);
    default: return;
  }
}

RectF Lettering::Box() const { return RectF(0, 0, settings.boxWidth, settings.boxHeight); }

Owned<GpBrush> Lettering::TextBrush() const {
  if (!settings.gradientEnabled) return MakeSolidBrush(settings.textColor);
  const int32_t mode = settings.gradientMode;
  if (mode < TEXT_GRADIENT_HORIZONTAL || mode > TEXT_GRADIENT_BACKWARD_DIAGONAL) return nullptr;
  const RectF span = IsBoxed(settings) ? Box() : RectF(PointF(), Extent());
  return Make<GpLineGradient>(GdipCreateLineBrushFromRect, &span, OpaqueColor(settings.gradientColor1),
                              OpaqueColor(settings.gradientColor2), static_cast<LinearGradientMode>(mode),
                              WrapModeTile);
}

FlatPath Lettering::Outline(PointF origin) const {
  const auto path = Make<GpPath>(GdipCreatePath, FillModeAlternate);
  const RectF layout(origin, SizeF());
  if (!IsWithinReach(layout)) return {};
  GdipAddPathString(path.get(), string.c_str(), kWholeString, family.get(), StyleOf(settings),
                    settings.fontSize, &layout, format.get());
  return Flatten(path.get());
}

// All of the outline, or if that is too much work the figures that the pen can show on the target, or else
// null. Not always those alone, since Wine's thin lines differ by a pixel when the path's bounds do.
Owned<GpPath> Lettering::Affordable(GpGraphics* target, const FlatPath& outline, float penWidth) const {
  penWidth = std::abs(penWidth);
  if (limit.AllowsOutline(outline.points, settings.fontSize, penWidth)) return outline.ToPath();

  const float reach = kMiterLimit * (penWidth + 1);
  RectF area = VisibleBounds(target);
  area.Inflate(reach, reach);
  const FlatPath visible = outline.FiguresIn(area);
  return limit.AllowsOutline(visible.points, settings.fontSize, penWidth) ? visible.ToPath() : nullptr;
}

void Lettering::Fill(GpGraphics* target, const FlatPath& outline, GpBrush* brush) const {
  GdipFillPath(target, brush, Affordable(target, outline, 0).get());
}

void Lettering::Stroke(GpGraphics* target, const FlatPath& outline, ARGB color, float width) const {
  const Owned<GpPath> path = Affordable(target, outline, width);
  if (!path) return;  // The one null argument that Wine does not refuse.
  GdipDrawPath(target, Make<GpPen>(GdipCreatePen1, color, width, UnitWorld).get(), path.get());
}

void Lettering::DrawString(GpGraphics* target, RectF layout, float offset, GpBrush* brush) const {
  layout.Offset(offset, offset);
  if (!IsWithinReach(layout)) return;
  GdipDrawString(target, string.c_str(), kWholeString, font.get(), &layout, format.get(), brush);
}

// The text over a copy up to the left, a copy down to the right, or both.
void Lettering::DrawRelief(GpGraphics* target, PointF origin, GpBrush* textBrush) const {
  struct Copy {
    int32_t color;
    float offset;
  };
  const float size1 = settings.effectSize1, size2 = settings.effectSize2;
  const Copy highlight{settings.effectColor1, -size1}, shadow{settings.effectColor2, size2};
  const Copy fixedHighlight{settings.effectColor1, -kFixedReliefDistance};
  const Copy fixedShadow{settings.effectColor2, kFixedReliefDistance};
  // In a box the shadow lies at the highlight's distance; hosts' records are set up for that.
  const Copy boxShadow{settings.effectColor2, size1};

  // The copies, lowest first.
  // clang-format off
  const struct { std::optional<Copy> unboxed[2], boxed[2]; } reliefs[] = {
      /* HIGHLIGHT    */ {{highlight},                   {highlight}},
      /* SHADOW       */ {{shadow},                      {boxShadow}},
      /* RELIEF       */ {{shadow, highlight},           {highlight, boxShadow}},
      /* FIXED_RELIEF */ {{fixedHighlight, fixedShadow}, {fixedHighlight, fixedShadow}},
  };
  // clang-format on

  const auto& relief = reliefs[settings.textEffect - TEXT_EFFECT_HIGHLIGHT];
  const RectF layout = IsBoxed(settings) ? Box() : RectF(origin, SizeF());
  for (const std::optional<Copy>& copy : IsBoxed(settings) ? relief.boxed : relief.unboxed) {
    if (copy) DrawString(target, layout, copy->offset, MakeSolidBrush(copy->color).get());
  }
  DrawString(target, layout, 0, textBrush);
}

// A miniature with a yellow rim; then, further down and right, all that the canvas holds and the full text.
void Lettering::DrawHalo(GpGraphics* target, PointF origin, GpBrush* textBrush, GpBitmap* textCanvas) const {
  PointF corner;
  VisibleBounds(target).GetLocation(&corner);
  GdipSetSmoothingMode(target, SmoothingModeAntiAlias);
  GdipSetInterpolationMode(target, InterpolationModeHighQualityBicubic);
  SetTransform(target, kHaloScale, -kHaloScale, corner);
  const FlatPath outline = Outline(origin);
  Stroke(target, outline, kHaloColor, kHaloWidth);
  Fill(target, outline, textBrush);

  SetTransform(target, 1, kHaloShift, corner);
  const PxSize size = SizeOf(textCanvas);
  GdipDrawImageRect(target, textCanvas, corner.X + origin.X, corner.Y + origin.Y, size.width, size.height);
  Fill(target, outline, MakeSolidBrush(settings.effectColor2).get());
}

}  // namespace lumaveil

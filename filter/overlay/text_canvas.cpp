#include "overlay/text_canvas.h"

#include "overlay/flat_path.h"
#include "overlay/lettering.h"

namespace lumaveil {

using namespace gdip;

namespace {

enum ShapeKind { kRectangle, kEllipse };

// Room around turned text for what its effect adds, beyond the effect's two sizes.
constexpr float kTurnedTextPadding = 3;

bool IsWithin(int32_t value, int32_t last) { return value >= 0 && value <= last; }

RotateFlipType RotateFlipOf(const TextSettings& settings) {
  constexpr RotateFlipType kByFlipAndRotation[4][4] = {
      {RotateNoneFlipNone, Rotate90FlipNone, Rotate180FlipNone, Rotate270FlipNone},
      {RotateNoneFlipX, Rotate90FlipX, Rotate180FlipX, Rotate270FlipX},
      {RotateNoneFlipY, Rotate90FlipY, Rotate180FlipY, Rotate270FlipY},
      {RotateNoneFlipXY, Rotate90FlipXY, Rotate180FlipXY, Rotate270FlipXY}};
  if (!IsWithin(settings.flip, 3) || !IsWithin(settings.rotation, 3)) return RotateNoneFlipNone;
  return kByFlipAndRotation[settings.flip][settings.rotation];
}

Canvas MakeCanvas(PxSize size, const TextSettings& settings) {
  Canvas canvas(size, PixelFormat32bppARGB);
  GpGraphics* graphics = canvas.graphics.get();
  if (IsWithin(settings.textHint, TextRenderingHintClearTypeGridFit)) {
    GdipSetTextRenderingHint(graphics, static_cast<TextRenderingHint>(settings.textHint));
  }
  constexpr int32_t kBest = InterpolationModeHighQualityBicubic;
  if (IsWithin(settings.quality, kBest)) {
    GdipSetInterpolationMode(graphics, static_cast<InterpolationMode>(kBest - settings.quality));
  }
  GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
  return canvas;
}

void FillBackground(GpGraphics* target, const TextSettings& settings, PxSize size) {
  if (settings.backgroundTransparent) return;
  GdipFillRectangleI(target, MakeSolidBrush(settings.backgroundColor).get(), 0, 0, size.width, size.height);
}

void FillShape(GpGraphics* target, const TextSettings& settings) {
  if (!settings.shapeEnabled) return;
  const Owned<GpBrush> brush = MakeSolidBrush(settings.shapeColor);
  const Rect bounds(settings.shapeX, settings.shapeY, settings.shapeWidth, settings.shapeHeight);
  if (settings.shapeKind == kRectangle) {
    GdipFillRectangleI(target, brush.get(), bounds.X, bounds.Y, bounds.Width, bounds.Height);
  } else if (settings.shapeKind == kEllipse) {
    const auto ellipse = Make<GpPath>(GdipCreatePath, FillModeAlternate);
    GdipAddPathEllipseI(ellipse.get(), bounds.X, bounds.Y, bounds.Width, bounds.Height);
    GdipFillPath(target, brush.get(), Flatten(ellipse.get()).get());
  }
}

// 0, which no canvas has, for a length that is not a positive int32.
int32_t ToPixels(float length) { return length > 0 && length < 0x1p31f ? static_cast<int32_t>(length) : 0; }

// The background and the lettering on a bitmap of their own, turned and flipped.
Owned<GpBitmap> RenderTurned(const TextSettings& settings, const Lettering& lettering, SizeF extent,
                             GpBitmap* textCanvas) {
  const float size1 = settings.effectSize1, size2 = settings.effectSize2;
  const float margin = settings.textEffect ? size1 + size2 + kTurnedTextPadding : 0;
  const float inset = settings.textEffect ? size1 + 1 : 0;
  const PxSize fitted{ToPixels(margin + extent.Width), ToPixels(margin + extent.Height)};

  Canvas canvas = MakeCanvas(IsBoxed(settings) ? SizeOf(textCanvas) : fitted, settings);
  FillBackground(canvas.graphics.get(), settings, SizeOf(textCanvas));
  lettering.Draw(canvas.graphics.get(), {inset, inset}, extent, textCanvas);
  Owned<GpBitmap> bitmap = std::move(canvas).Finish();
  GdipImageRotateFlip(bitmap.get(), RotateFlipOf(settings));
  return bitmap;
}

}  // namespace

PackedPicture RenderTextCanvas(const TextSettings& settings, const std::wstring& string, PxSize frameSize) {
  // A box is moved into place as a whole when it is blended, so its text starts at its corner.
  const bool boxed = IsBoxed(settings);
  const PxSize size = boxed ? PxSize{settings.boxWidth, settings.boxHeight} : frameSize;
  const Point origin = boxed ? Point() : Point(settings.textX, settings.textY);

  Canvas canvas = MakeCanvas(size, settings);
  GpGraphics* graphics = canvas.graphics.get();
  if (!graphics) return {};
  const Lettering lettering(settings, string);
  const SizeF extent = lettering.Measure(graphics);

  if (settings.rotation || settings.flip) {
    FillShape(graphics, settings);
    const Owned<GpBitmap> turned = RenderTurned(settings, lettering, extent, canvas.bitmap.get());
    GdipDrawImageI(graphics, turned.get(), origin.X, origin.Y);
  } else {
    FillBackground(graphics, settings, size);
    FillShape(graphics, settings);
    lettering.Draw(graphics, PointF(origin.X, origin.Y), extent, canvas.bitmap.get());
  }
  return PackBitmap(std::move(canvas).Finish().get());
}

}  // namespace lumaveil

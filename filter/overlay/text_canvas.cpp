#include "overlay/text_canvas.h"

#include <algorithm>

#include "overlay/flat_path.h"
#include "overlay/lettering.h"
#include "overlay/work_limit.h"
#include "pixels/blend.h"

namespace lumaveil {

using namespace gdip;

namespace {

// Room around turned text for what its effect adds, beyond the effect's two sizes.
constexpr float kTurnedTextPadding = 3;

// A canvas with the pixels of more frames than this is given back after its text.
constexpr int64_t kMostFramesKept = 4;

bool IsWithin(int32_t value, int32_t last) { return value >= 0 && value <= last; }

bool IsTurned(const TextSettings& settings) {
  return settings.rotation != 0 || settings.flip != TEXT_FLIP_NONE;
}

RotateFlipType RotateFlipOf(const TextSettings& settings) {
  constexpr RotateFlipType kByFlipAndRotation[4][4] = {
      {RotateNoneFlipNone, Rotate90FlipNone, Rotate180FlipNone, Rotate270FlipNone},
      {RotateNoneFlipX, Rotate90FlipX, Rotate180FlipX, Rotate270FlipX},
      {RotateNoneFlipY, Rotate90FlipY, Rotate180FlipY, Rotate270FlipY},
      {RotateNoneFlipXY, Rotate90FlipXY, Rotate180FlipXY, Rotate270FlipXY}};
  if (!IsWithin(settings.flip, TEXT_FLIP_BOTH) || !IsWithin(settings.rotation, 3)) return RotateNoneFlipNone;
  return kByFlipAndRotation[settings.flip][settings.rotation];
}

void SetQuality(GpGraphics* graphics, const TextSettings& settings) {
  if (IsWithin(settings.textHint, TextRenderingHintClearTypeGridFit)) {
    GdipSetTextRenderingHint(graphics, static_cast<TextRenderingHint>(settings.textHint));
  }
  constexpr int32_t kBest = InterpolationModeHighQualityBicubic;
  if (IsWithin(settings.quality, kBest)) {
    GdipSetInterpolationMode(graphics, static_cast<InterpolationMode>(kBest - settings.quality));
  }
  GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
}

void Fill(PackedPicture& picture, ARGB color) {
  const PxSize size = picture.Size();
  std::fill_n(reinterpret_cast<ARGB*>(picture.Pixels()), ptrdiff_t{size.width} * size.height, color);
}

// A rectangle of any size costs no more than the canvas has pixels.
void FillShape(GpGraphics* target, const TextSettings& settings, WorkLimit limit) {
  if (!settings.shapeEnabled) return;
  const Owned<GpBrush> brush = MakeSolidBrush(settings.shapeColor);
  const Rect bounds(settings.shapeX, settings.shapeY, settings.shapeWidth, settings.shapeHeight);
  if (settings.shapeKind == TEXT_SHAPE_RECTANGLE) {
    GdipFillRectangleI(target, brush.get(), bounds.X, bounds.Y, bounds.Width, bounds.Height);
  } else if (settings.shapeKind == TEXT_SHAPE_ELLIPSE && limit.AllowsArea(bounds.Width, bounds.Height)) {
    const auto ellipse = Make<GpPath>(GdipCreatePath, FillModeAlternate);
    GdipAddPathEllipseI(ellipse.get(), bounds.X, bounds.Y, bounds.Width, bounds.Height);
    GdipFillPath(target, brush.get(), Flatten(ellipse.get()).ToPath().get());
  }
}

// 0, which no canvas has, for a length that is not a positive int32.
int32_t ToPixels(float length) { return length > 0 && length < 0x1p31f ? static_cast<int32_t>(length) : 0; }

// The background and the lettering on a bitmap of their own, turned and flipped.
Owned<GpBitmap> RenderTurned(const TextSettings& settings, const Lettering& lettering, GpBitmap* textCanvas,
                             WorkLimit limit) {
  const float size1 = settings.effectSize1, size2 = settings.effectSize2;
  const bool plain = settings.textEffect == TEXT_EFFECT_PLAIN;
  const float margin = plain ? 0 : size1 + size2 + kTurnedTextPadding;
  const float inset = plain ? 0 : size1 + 1;
  const SizeF extent = lettering.Extent();
  const PxSize fitted{ToPixels(margin + extent.Width), ToPixels(margin + extent.Height)};
  const PxSize size = IsBoxed(settings) ? SizeOf(textCanvas) : fitted;
  if (!limit.AllowsArea(size.width, size.height)) return nullptr;

  Canvas canvas(size, PixelFormat32bppARGB);
  SetQuality(canvas.graphics.get(), settings);
  if (!settings.backgroundTransparent) {
    const PxSize filled = SizeOf(textCanvas);
    GdipFillRectangleI(canvas.graphics.get(), MakeSolidBrush(settings.backgroundColor).get(), 0, 0,
                       filled.width, filled.height);
  }
  lettering.Draw(canvas.graphics.get(), {inset, inset}, textCanvas);
  Owned<GpBitmap> bitmap = std::move(canvas).Finish();
  GdipImageRotateFlip(bitmap.get(), RotateFlipOf(settings));
  return bitmap;
}

// The part of a box that is kept: all that the frame shows of it, and no wider or higher than the frame. Its
// size is the same wherever the box lies.
Rect KeptPart(const TextSettings& settings, PxSize frameSize) {
  if (!IsBoxed(settings)) return {0, 0, frameSize.width, frameSize.height};
  const int32_t width = std::min(settings.boxWidth, frameSize.width);
  const int32_t height = std::min(settings.boxHeight, frameSize.height);
  const auto start = [](int64_t position, int32_t spare) {
    return INT(std::clamp<int64_t>(-position, 0, spare));
  };
  return {start(settings.textX, settings.boxWidth - width),
          start(settings.textY, settings.boxHeight - height), width, height};
}

// The part of a box that is drawn, which holds the kept one.
Rect DrawnPart(const TextSettings& settings, Rect kept, WorkLimit limit) {
  if (IsBoxed(settings) && IsTurned(settings)) return {0, 0, settings.boxWidth, settings.boxHeight};
  // From the box's corner where that is affordable: the halo copies what lies there, and on a canvas that
  // starts elsewhere some positions are rounded differently.
  const Rect fromCorner(0, 0, kept.GetRight(), kept.GetBottom());
  return limit.AllowsArea(fromCorner.Width, fromCorner.Height) ? fromCorner : kept;
}

// On pixels that stand for the `drawn` part of the box. False if GDI+ could not draw on them.
bool Paint(PackedPicture& pixels, Rect drawn, const TextSettings& settings, const std::wstring& string,
           WorkLimit limit) {
  // GDI+ would take forty times as long over the background. That of a turned text is turned with it.
  const bool hasBackground = !settings.backgroundTransparent && !IsTurned(settings);
  Fill(pixels, hasBackground ? OpaqueColor(settings.backgroundColor) : 0);
  const Canvas canvas(pixels);
  GpGraphics* graphics = canvas.graphics.get();
  if (!graphics) return false;
  SetQuality(graphics, settings);
  const Lettering lettering(settings, string, graphics, limit);
  // A box is moved into place as a whole when it is blended, so its text starts at its corner.
  const Point origin = IsBoxed(settings) ? Point() : Point(settings.textX, settings.textY);

  GdipTranslateWorldTransform(graphics, -drawn.X, -drawn.Y, MatrixOrderAppend);
  FillShape(graphics, settings, limit);
  if (IsTurned(settings)) {
    const Owned<GpBitmap> turned = RenderTurned(settings, lettering, canvas.bitmap.get(), limit);
    GdipDrawImageI(graphics, turned.get(), origin.X, origin.Y);
  } else {
    lettering.Draw(graphics, PointF(origin.X, origin.Y), canvas.bitmap.get());
  }
  return true;
}

}  // namespace

bool TextCanvas::Render(const TextSettings& settings, const std::wstring& string, PxSize frameSize,
                        RenderedText& result) {
  if (IsBoxed(settings) && settings.boxHeight <= 0) return false;
  const WorkLimit limit(frameSize);
  const Rect kept = KeptPart(settings, frameSize), drawn = DrawnPart(settings, kept, limit);
  if (!limit.AllowsArea(drawn.Width, drawn.Height)) return false;

  PackedPicture oversized;
  const bool isUsual =
      int64_t{drawn.Width} * drawn.Height <= kMostFramesKept * frameSize.width * frameSize.height;
  PackedPicture& canvas = isUsual ? pixels : oversized;
  canvas.Remake({drawn.Width, drawn.Height}, kRgb32PixelBytes);
  PackedPicture& picture = result.picture;
  picture.Remake({kept.Width, kept.Height}, kRgb32PixelBytes);
  if (!canvas || !picture || !Paint(canvas, drawn, settings, string, limit)) return false;

  px_copy_u8c4(canvas.Pixel(kept.X - drawn.X, kept.Y - drawn.Y), canvas.Step(), picture.Pixels(),
               picture.Step(), picture.Size());
  LowerAlpha(picture.Pixels(), picture.Size(), settings.textTransparency);
  result.x = IsBoxed(settings) ? settings.textX + kept.X : 0;
  result.y = IsBoxed(settings) ? settings.textY + kept.Y : 0;
  return true;
}

}  // namespace lumaveil

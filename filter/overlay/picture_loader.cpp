#include "overlay/picture_loader.h"

#include <algorithm>

#include "overlay/gdiplus_objects.h"

namespace lumaveil {

using namespace gdip;

namespace {

Rect Whole(PxSize size) { return {0, 0, size.width, size.height}; }

void DrawWhole(const Canvas& canvas, GpBitmap* bitmap, Rect to) {
  GdipDrawImageRectI(canvas.graphics.get(), bitmap, to.X, to.Y, to.Width, to.Height);
}

// Scales a part of the bitmap to the whole canvas.
void DrawPart(const Canvas& canvas, GpBitmap* bitmap, Rect part, GpImageAttributes* attributes = nullptr) {
  const PxSize size = SizeOf(canvas.bitmap.get());
  GdipDrawImageRectRectI(canvas.graphics.get(), bitmap, 0, 0, size.width, size.height, part.X, part.Y,
                         part.Width, part.Height, UnitPixel, attributes, nullptr, nullptr);
}

Owned<GpBitmap> Redraw(GpBitmap* bitmap, PixelFormat format, GpImageAttributes* attributes = nullptr) {
  Canvas canvas(SizeOf(bitmap), format);
  DrawPart(canvas, bitmap, Whole(SizeOf(bitmap)), attributes);
  return std::move(canvas).Finish();
}

Loaded<Owned<GpBitmap>> OpenSource(const EffectRecord& record) {
  if (record.bitmapHandle == 0) return OpenPictureFile(record.fileName);
  const auto handle = reinterpret_cast<HBITMAP>(intptr_t{record.bitmapHandle});
  return {Make<GpBitmap>(GdipCreateBitmapFromHBITMAP, handle, nullptr)};
}

// In one of the two formats that can be packed, with the key colour transparent.
Owned<GpBitmap> Keyed(Owned<GpBitmap> source, const EffectRecord& record) {
  if (record.keyEnabled) {
    const auto attributes = Make<GpImageAttributes>(GdipCreateImageAttributes);
    const ARGB key = OpaqueColor(record.keyColor);
    GdipSetImageAttributesColorKeys(attributes.get(), ColorAdjustTypeDefault, TRUE, key, key);
    return Redraw(source.get(), PixelFormat32bppARGB, attributes.get());
  }
  return PackedPixelBytes(source.get()) ? std::move(source) : Redraw(source.get(), PixelFormat24bppRGB);
}

// Placement is computed in single precision, which decides the last row or column.
float Ratio(int32_t a, int32_t b) { return static_cast<float>(a) / static_cast<float>(b); }

// The largest centred rectangle in `bounds` with the proportions of `shape`.
Rect Inscribe(PxSize shape, PxSize bounds, bool spansWidth) {
  PxSize size = bounds;
  if (spansWidth) {
    size.height = static_cast<int32_t>(Ratio(shape.height, shape.width) * bounds.width);
  } else {
    size.width = static_cast<int32_t>(Ratio(shape.width, shape.height) * bounds.height);
  }
  return {bounds.width / 2 - size.width / 2, bounds.height / 2 - size.height / 2, size.width, size.height};
}

// On black, since the canvas has no alpha.
Owned<GpBitmap> PlaceInFrame(GpBitmap* bitmap, const EffectRecord& record, PxSize frameSize) {
  Canvas canvas(frameSize, PixelFormat24bppRGB);
  const PxSize size = SizeOf(bitmap);
  const bool widerThanFrame = Ratio(size.width, size.height) > Ratio(frameSize.width, frameSize.height);
  switch (record.placementMode) {
    case PLACEMENT_STRETCH:
      // The canvas is later drawn at this position too, so the picture lands at twice it. Hosts expect that.
      DrawWhole(canvas, bitmap, {record.pictureX, record.pictureY, frameSize.width, frameSize.height});
      break;
    case PLACEMENT_FIT: DrawWhole(canvas, bitmap, Inscribe(size, frameSize, widerThanFrame)); break;
    case PLACEMENT_FILL:
    default: DrawPart(canvas, bitmap, Inscribe(frameSize, size, !widerThanFrame));
  }
  return std::move(canvas).Finish();
}

}  // namespace

Loaded<PackedPicture> LoadOverlayPicture(const EffectRecord& record, PxSize frameSize) {
  Loaded<Owned<GpBitmap>> source = OpenSource(record);
  if (!source.value) return {{}, source.mayPassLater};
  Owned<GpBitmap> bitmap = Keyed(std::move(source.value), record);
  if (bitmap && record.placementMode != PLACEMENT_OWN_SIZE)
    bitmap = PlaceInFrame(bitmap.get(), record, frameSize);
  return {PackBitmap(bitmap.get())};
}

Loaded<PackedPicture> LoadKeyBackground(const wchar_t* fileName, PxSize frameSize) {
  const Loaded<Owned<GpBitmap>> source = OpenPictureFile(fileName);
  GpBitmap* const bitmap = source.value.get();
  if (!bitmap) return {{}, source.mayPassLater};
  const bool hasFrameSize = Whole(SizeOf(bitmap)).Equals(Whole(frameSize));
  if (hasFrameSize && FormatOf(bitmap) == PixelFormat24bppRGB) return {PackBitmap(bitmap)};

  PackedPicture background(frameSize, kPixelBytes);
  if (!background) return {};
  Canvas canvas(frameSize, PixelFormat24bppRGB);
  GdipSetCompositingQuality(canvas.graphics.get(), CompositingQualityHighQuality);
  GdipSetInterpolationMode(canvas.graphics.get(), InterpolationModeHighQualityBicubic);
  DrawWhole(canvas, bitmap, Whole(frameSize));
  // A picture that could be read but not scaled gives a black background.
  if (!CopyBitmapPixels(std::move(canvas).Finish().get(), background.Pixels())) {
    std::fill_n(background.Pixels(), PackedPicture::ByteCount(frameSize, kPixelBytes), 0);
  }
  return {std::move(background)};
}

}  // namespace lumaveil

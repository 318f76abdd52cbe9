/*
 * Starts and stops GDI+, sets up bitmaps to draw on and copies their pixels out. A Canvas draws
 * either on memory that GDI+ allocates or straight into a PackedPicture, and Finish ends the
 * drawing and hands the bitmap on. Both copying functions ask PackedPixelBytes first, so a format
 * that it maps to 0 is turned away before a pixel is touched.
 */
#include "overlay/gdiplus_objects.h"

namespace lumaveil {

using namespace gdip;

GdiplusSession::GdiplusSession() {
  const GdiplusStartupInput input;  // Version 1, with its background thread and external codecs.
  started = GdiplusStartup(&gdiplusToken, &input, nullptr) == Ok;
}

GdiplusSession::~GdiplusSession() {
  if (started) GdiplusShutdown(gdiplusToken);
}

Canvas::Canvas(PxSize size, PixelFormat format) {
  if (PackedPicture::ByteCount(size, kRgb32PixelBytes) == 0) return;
  // With a stride of 0 and no pixel memory given, GDI+ allocates the pixels and frees them with
  // the bitmap.
  bitmap = Make<GpBitmap>(GdipCreateBitmapFromScan0, size.width, size.height, 0, format, nullptr);
  graphics = Make<GpGraphics>(GdipGetImageGraphicsContext, bitmap.get());
}

Canvas::Canvas(PackedPicture& picture)
    : bitmap(Make<GpBitmap>(GdipCreateBitmapFromScan0, picture.Size().width, picture.Size().height,
                            picture.Step(), PixelFormat32bppARGB, picture.Pixels())),
      graphics(Make<GpGraphics>(GdipGetImageGraphicsContext, bitmap.get())) {}

Owned<GpBitmap> Canvas::Finish() && {
  if (!graphics) return nullptr;
  graphics.reset();
  return std::move(bitmap);
}

ARGB OpaqueColor(int32_t storedColor) {
  // A stored 0x00332211 becomes 0xFF112233: red and blue change places, and the stored top byte is
  // ignored.
  return Color::MakeARGB(255, GetRValue(storedColor), GetGValue(storedColor), GetBValue(storedColor));
}

Owned<GpBrush> MakeSolidBrush(int32_t storedColor) {
  return Make<GpSolidFill>(GdipCreateSolidFill, OpaqueColor(storedColor));
}

PxSize SizeOf(GpBitmap* bitmap) {
  UINT width = 0, height = 0;
  GdipGetImageWidth(bitmap, &width);
  GdipGetImageHeight(bitmap, &height);
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

PixelFormat FormatOf(GpBitmap* bitmap) {
  PixelFormat format = PixelFormatUndefined;
  GdipGetImagePixelFormat(bitmap, &format);
  return format;
}

RectF VisibleBounds(GpGraphics* graphics) {
  RectF bounds;
  GdipGetVisibleClipBounds(graphics, &bounds);
  return bounds;
}

int PackedPixelBytes(GpBitmap* bitmap) {
  switch (FormatOf(bitmap)) {
    case PixelFormat24bppRGB: return kPixelBytes;
    case PixelFormat32bppARGB: return kRgb32PixelBytes;
    default: return 0;
  }
}

bool CopyBitmapPixels(GpBitmap* bitmap, uint8_t* destination) {
  const int pixelBytes = PackedPixelBytes(bitmap);
  const PxSize size = SizeOf(bitmap);
  const Rect whole(0, 0, size.width, size.height);
  BitmapData locked{};
  if (pixelBytes == 0) return false;
  if (GdipBitmapLockBits(bitmap, &whole, ImageLockModeRead, FormatOf(bitmap), &locked) != Ok) return false;

  const auto copy = pixelBytes == kPixelBytes ? px_copy_u8c3 : px_copy_u8c4;
  // The locked rows may end in padding, while the destination's do not: five 24-bit pixels take 15
  // bytes, but GDI+ aligns its own rows to 16. The destination must hold width times pixelBytes
  // times height bytes.
  copy(static_cast<const uint8_t*>(locked.Scan0), locked.Stride, destination, size.width * pixelBytes, size);
  GdipBitmapUnlockBits(bitmap, &locked);
  return true;
}

PackedPicture PackBitmap(GpBitmap* bitmap) {
  const int pixelBytes = PackedPixelBytes(bitmap);
  if (pixelBytes == 0) return {};
  PackedPicture picture(SizeOf(bitmap), pixelBytes);
  if (!picture || !CopyBitmapPixels(bitmap, picture.Pixels())) return {};
  return picture;
}

}  // namespace lumaveil

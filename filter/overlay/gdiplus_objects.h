// GDI+ itself and its objects, each held by an owner.
//
// An object that could not be made is null. GDI+ refuses a call with a null object, so a drawing step whose
// font, brush or canvas is missing draws nothing, and the steps around it need no check.
#pragma once

#include <windows.h>

#include <gdiplus.h>

#include <memory>

#include "pixels/packed_picture.h"

namespace lumaveil {

// The flat interface; its C++ classes would add nothing to the owners below.
namespace gdip {
using namespace Gdiplus;
using namespace Gdiplus::DllExports;
}  // namespace gdip

// Keeps GDI+ running, so it must outlive every object below. If GDI+ does not start, none can be made.
class GdiplusSession {
 public:
  GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ~GdiplusSession();

 private:
  ULONG_PTR gdiplusToken = 0;
  bool started;
};

struct GdiplusDeleter {
  void operator()(gdip::GpBrush* brush) const { gdip::GdipDeleteBrush(brush); }
  void operator()(gdip::GpFont* font) const { gdip::GdipDeleteFont(font); }
  void operator()(gdip::GpFontFamily* family) const { gdip::GdipDeleteFontFamily(family); }
  void operator()(gdip::GpGraphics* graphics) const { gdip::GdipDeleteGraphics(graphics); }
  void operator()(gdip::GpImage* image) const { gdip::GdipDisposeImage(image); }
  void operator()(gdip::GpImageAttributes* attributes) const { gdip::GdipDisposeImageAttributes(attributes); }
  void operator()(gdip::GpMatrix* matrix) const { gdip::GdipDeleteMatrix(matrix); }
  void operator()(gdip::GpPath* path) const { gdip::GdipDeletePath(path); }
  void operator()(gdip::GpPen* pen) const { gdip::GdipDeletePen(pen); }
  void operator()(gdip::GpStringFormat* format) const { gdip::GdipDeleteStringFormat(format); }
};

template <class Object>
using Owned = std::unique_ptr<Object, GdiplusDeleter>;

// Calls a function that hands out a new object through its last parameter.
template <class Object, class Create, class... Arguments>
Owned<Object> Make(Create create, Arguments... arguments) {
  Object* object = nullptr;
  return Owned<Object>(create(arguments..., &object) == gdip::Ok ? object : nullptr);
}

// A bitmap and the graphics that draw on it.
struct Canvas {
  // Transparent or black. Both members are null for a size that no PackedPicture could hold.
  Canvas(PxSize size, gdip::PixelFormat format);
  // On the B, G, R, A pixels of a picture, which must outlive the bitmap.
  explicit Canvas(PackedPicture& picture);

  // Ends the drawing.
  Owned<gdip::GpBitmap> Finish() &&;

  Owned<gdip::GpBitmap> bitmap;
  Owned<gdip::GpGraphics> graphics;
};

// The opaque colour for a stored record's colour, which has red in its low byte.
gdip::ARGB OpaqueColor(int32_t storedColor);
Owned<gdip::GpBrush> MakeSolidBrush(int32_t storedColor);

// 0 by 0 and PixelFormatUndefined for null.
PxSize SizeOf(gdip::GpBitmap* bitmap);
gdip::PixelFormat FormatOf(gdip::GpBitmap* bitmap);

// What a graphics can draw on, in its world coordinates.
gdip::RectF VisibleBounds(gdip::GpGraphics* graphics);

// 3 for PixelFormat24bppRGB, 4 for PixelFormat32bppARGB, and 0 for the formats that cannot be copied.
int PackedPixelBytes(gdip::GpBitmap* bitmap);

// Copies the whole bitmap into packed rows. False if nothing was copied.
bool CopyBitmapPixels(gdip::GpBitmap* bitmap, uint8_t* destination);

// The same into a new picture, which is false unless it holds the pixels.
PackedPicture PackBitmap(gdip::GpBitmap* bitmap);

}  // namespace lumaveil

#include "overlay/gdiplus_objects.h"

#include <algorithm>

namespace lumaveil {

using namespace gdip;

namespace {

struct CloseHandleDeleter {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

struct ReleaseDeleter {
  void operator()(IUnknown* object) const { object->Release(); }
};

using OwnedStream = std::unique_ptr<IStream, ReleaseDeleter>;

bool ReadExactly(HANDLE file, uint8_t* destination, uint64_t size) {
  constexpr DWORD kMostAtOnce = 1 << 30;
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(std::min<uint64_t>(size, kMostAtOnce));
    DWORD read = 0;
    if (!ReadFile(file, destination, wanted, &read, nullptr) || read != wanted) return false;
    destination += read;
    size -= read;
  }
  return true;
}

// The whole file, in memory that the stream owns; null if it cannot be read. It is read rather than opened by
// GDI+, which would keep the file open for as long as its bitmap lives (Wine's even after the file failed to
// decode), so that the host could not rewrite it meanwhile.
OwnedStream ReadWholeFile(const wchar_t* fileName) {
  constexpr DWORD kAnyoneMayShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const HANDLE opened = CreateFileW(fileName, GENERIC_READ, kAnyoneMayShare, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return nullptr;
  const std::unique_ptr<void, CloseHandleDeleter> file(opened);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0) return nullptr;

  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size.QuadPart));
  if (!memory) return nullptr;
  const auto bytes = static_cast<uint8_t*>(GlobalLock(memory));
  const bool read = bytes && ReadExactly(file.get(), bytes, size.QuadPart);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (!read || CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    GlobalFree(memory);
    return nullptr;
  }
  OwnedStream owned(stream);
  // The block can be larger than was asked for, and the stream would take in what lies beyond the file.
  ULARGE_INTEGER exactSize;
  exactSize.QuadPart = size.QuadPart;
  return owned->SetSize(exactSize) == S_OK ? std::move(owned) : nullptr;
}

}  // namespace

GdiplusSession::GdiplusSession() {
  const GdiplusStartupInput input;  // Version 1, with its background thread and external codecs.
  started = GdiplusStartup(&gdiplusToken, &input, nullptr) == Ok;
}

GdiplusSession::~GdiplusSession() {
  if (started) GdiplusShutdown(gdiplusToken);
}

Canvas::Canvas(PxSize size, PixelFormat format) {
  if (PackedPicture::ByteCount(size, kRgb32PixelBytes) == 0) return;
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
  return Color::MakeARGB(255, GetRValue(storedColor), GetGValue(storedColor), GetBValue(storedColor));
}

Owned<GpBrush> MakeSolidBrush(int32_t storedColor) {
  return Make<GpSolidFill>(GdipCreateSolidFill, OpaqueColor(storedColor));
}

Owned<GpBitmap> OpenPictureFile(const wchar_t* fileName) {
  if (!fileName) return nullptr;
  const OwnedStream file = ReadWholeFile(fileName);
  if (!file) return nullptr;
  auto bitmap = Make<GpBitmap>(GdipCreateBitmapFromStream, file.get());
  // Windows decodes on first use, and a damaged file would then pass for a black picture.
  if (!bitmap || GdipImageForceValidation(bitmap.get()) != Ok) return nullptr;
  return bitmap;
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

// Pictures for the filter to load. The benchmark uses them too, so a failure throws.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "overlay/gdiplus_objects.h"

namespace lumaveil::test {

// GDI+'s encoders, which differ in the first field alone.
inline constexpr CLSID Encoder(unsigned long kind) {
  return {0x557CF400 + kind, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
inline constexpr CLSID kBmpEncoder = Encoder(0), kJpegEncoder = Encoder(1), kGifEncoder = Encoder(2);
inline constexpr CLSID kTiffEncoder = Encoder(5), kPngEncoder = Encoder(6);

// A temporary file, at first absent.
class PictureFile {
 public:
  PictureFile() {
    static int count = 0;
    const auto unique = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
    name = std::filesystem::temp_directory_path() / (L"lumaveil-" + unique + L".png");
  }
  PictureFile(const PictureFile&) = delete;
  ~PictureFile() { DeleteFileW(name.c_str()); }

  // Writes a PNG whose pixels are `argb(x, y)`; the alpha counts only in a format that has one.
  template <class Argb>
  void Paint(PxSize size, Argb argb, gdip::PixelFormat format = PixelFormat24bppRGB) {
    const GdiplusSession session;
    const auto bitmap = Canvas(size, format).Finish();
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) gdip::GdipBitmapSetPixel(bitmap.get(), x, y, argb(x, y));
    }
    Save(bitmap.get(), kPngEncoder);
  }

  // Writes 2 x 2 pixels of one colour with this encoder, from a palette of that colour alone: Wine's GIF
  // encoder takes no other pixels.
  void Encode(const CLSID& encoder, int32_t color) {
    const GdiplusSession session;
    const auto bitmap =
        Make<gdip::GpBitmap>(gdip::GdipCreateBitmapFromScan0, 2, 2, 0, PixelFormat8bppIndexed, nullptr);
    gdip::ColorPalette palette{.Flags = 0, .Count = 1, .Entries = {0xFF000000u | color}};
    gdip::GdipSetImagePalette(bitmap.get(), &palette);
    Save(bitmap.get(), encoder);
  }

  void Fill(PxSize size, int32_t color) {
    Paint(size, [color](int, int) { return color; });
  }

  wchar_t* Name() { return name.data(); }

  std::string Bytes() const {
    std::ifstream file(std::filesystem::path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  void Save(gdip::GpBitmap* bitmap, const CLSID& encoder) {
    if (gdip::GdipSaveImageToFile(bitmap, Name(), &encoder, nullptr) != gdip::Ok) {
      throw std::runtime_error("a picture cannot be saved");
    }
  }

  std::wstring name;
};

}  // namespace lumaveil::test

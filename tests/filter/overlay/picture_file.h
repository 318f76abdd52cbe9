// Pictures for the filter to load. The benchmark uses them too, so a failure throws.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "overlay/gdiplus_objects.h"

namespace lumaveil::test {

// The first field of the CLSID of each of GDI+'s encoders; the other fields are the same for all.
enum class Encoder : unsigned long {
  kBmp = 0x557CF400,
  kJpeg = 0x557CF401,
  kGif = 0x557CF402,
  kTiff = 0x557CF405,
  kPng = 0x557CF406
};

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

  // Writes a picture whose pixels are `argb(x, y)`; the alpha counts only in a format that has one.
  template <class Argb>
  void Paint(PxSize size, Argb argb, gdip::PixelFormat format = PixelFormat24bppRGB,
             Encoder encoder = Encoder::kPng) {
    const CLSID kind = {static_cast<unsigned long>(encoder),
                        0x1A04,
                        0x11D3,
                        {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const GdiplusSession session;
    const auto bitmap = Canvas(size, format).Finish();
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) gdip::GdipBitmapSetPixel(bitmap.get(), x, y, argb(x, y));
    }
    if (gdip::GdipSaveImageToFile(bitmap.get(), Name(), &kind, nullptr) != gdip::Ok) {
      throw std::runtime_error("a picture cannot be saved");
    }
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
  std::wstring name;
};

}  // namespace lumaveil::test

// Makes pictures for the overlays to load, and finds out where and in which colour they drew.
#pragma once

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "filter/pixels/test_frame.h"
#include "overlay/gdiplus_objects.h"

namespace lumaveil::test {

// Colours are 0xRRGGBB here. A stored record has them the other way round.
inline constexpr int32_t kBlack = 0, kRedColor = 0xFF0000, kGreenColor = 0x00FF00, kBlueColor = 0x0000FF;
inline constexpr int32_t kYellow = 0xFFFF00, kGrey = 0x808080;

inline int32_t Stored(int32_t color) { return RGB(color >> 16, color >> 8, color); }

inline int32_t ColorAt(Frame frame, int x, int y) {
  const uint8_t* pixel = frame.Pixel(x, y);
  return pixel[kRed] << 16 | pixel[kGreen] << 8 | pixel[kBlue];
}

// Right and bottom are one past the last pixel. All 0 for no pixels.
struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Bounds Moved(int x, int y) const { return {left + x, top + y, right + x, bottom + y}; }
  bool operator==(const Bounds&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
  }
};

template <class Accept>
Bounds BoundsWhere(Frame frame, Accept accept) {
  Bounds found{frame.width, frame.height, 0, 0};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!accept(ColorAt(frame, x, y))) continue;
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1), y + 1};
    }
  }
  return found.right == 0 ? Bounds{} : found;
}

// Of the pixels of this colour, allowing for what blending loses.
inline Bounds BoundsOf(Frame frame, int32_t color) {
  return BoundsWhere(frame, [color](int32_t other) {
    const auto close = [&](int shift) {
      return std::abs((color >> shift & 255) - (other >> shift & 255)) <= 8;
    };
    return close(0) && close(8) && close(16);
  });
}

// Of what was drawn on a frame that was all kGrey.
inline Bounds DrawnBounds(Frame frame) {
  return BoundsWhere(frame, [](int32_t color) { return color != kGrey; });
}

inline TestFrame GreyFrame(PxSize size) { return TestFrame(size, {0x80}); }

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
    constexpr CLSID kPng = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const GdiplusSession session;
    const auto bitmap = Canvas(size, format).Finish();
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) gdip::GdipBitmapSetPixel(bitmap.get(), x, y, argb(x, y));
    }
    ASSERT_EQ(gdip::GdipSaveImageToFile(bitmap.get(), Name(), &kPng, nullptr), gdip::Ok);
  }

  void Fill(PxSize size, int32_t color) {
    Paint(size, [color](int, int) { return color; });
  }

  wchar_t* Name() { return name.data(); }

 private:
  std::wstring name;
};

}  // namespace lumaveil::test

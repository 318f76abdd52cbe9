/*
 * Copies one chosen frame out of a running stream, then encodes it as a PNG through GDI+ once
 * playback is over.
 */
#include "snapshot.h"

#include <windows.h>

#include <gdiplus.h>

namespace {

constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

}  // namespace

void Snapshot::OnFrame(void* context, int32_t, uint8_t* buffer, int32_t byteSize, int32_t width,
                       int32_t height, int64_t sampleStart, int64_t, int32_t*) {
  Snapshot& self = *static_cast<Snapshot*>(context);
  ++self.framesSeen;
  // With frames starting at 9,600,000, 10,000,000 and 10,400,000, the second replaces the first
  // and the third is skipped. A stream that starts later still yields its first frame.
  if (sampleStart > kKeptUntil && !self.pixels.empty()) return;
  self.pixels.assign(buffer, buffer + byteSize);
  self.frameWidth = width;
  self.frameHeight = height;
}

bool Snapshot::SavePng(const wchar_t* fileName) {
  const Gdiplus::GdiplusStartupInput options;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &options, nullptr) != Gdiplus::Ok) return false;
  // The bitmap borrows `pixels` and dies with this statement, before GDI+ shuts down.
  const Gdiplus::Status status =
      Gdiplus::Bitmap(frameWidth, frameHeight, 4 * frameWidth, PixelFormat32bppRGB, pixels.data())
          .Save(fileName, &kPngEncoder, nullptr);
  Gdiplus::GdiplusShutdown(token);
  return status == Gdiplus::Ok;
}

// Keeps one frame of a stream, and saves it as a picture.
#pragma once

#include <cstdint>
#include <vector>

class Snapshot {
 public:
  // It keeps the last frame that starts by then: the one at one second, or the last of a shorter clip.
  static constexpr int64_t kKeptUntil = 10'000'000;

  // An RGB32 FrameCallback whose context is a Snapshot.
  static void OnFrame(void* context, int32_t id, uint8_t* buffer, int32_t byteSize, int32_t width,
                      int32_t height, int64_t sampleStart, int64_t sampleStop, int32_t* changed);

  int FramesSeen() const { return framesSeen; }
  bool SavePng(const wchar_t* fileName);

 private:
  int framesSeen = 0;
  std::vector<uint8_t> pixels;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
};

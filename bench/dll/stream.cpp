/*
 * Draws four frames up front and plays them through a test graph, so that little more than the
 * filter's own work falls within a timed delivery. `Capture` copies the next frame, round and
 * round, into the one sample that the stream holds, and `Deliver` sends that sample to a sink that
 * accepts it and does nothing. A new frame therefore needs a `Capture` before each `Deliver`.
 */
#include "dll/stream.h"

#include <algorithm>
#include <random>

namespace lumaveil::bench {
namespace {

using test::Bytes;
using test::Require;

// Byte i of row y, whose middle is byte `middle`.
uint8_t ByteOf(Content content, int i, int middle, int y, int time, uint32_t random) {
  constexpr int kSide = 14, kSpeed = 3, kNoise = 7;
  constexpr uint8_t kSquares[][kPixelBytes] = {
      {30, 40, 200}, {140, 140, 140}, {50, 190, 90}, {200, 90, 40}, {40, 40, 40}};
  constexpr uint8_t kGreen[] = {20, 230, 30}, kSoft[] = {100, 140, 100};
  const auto noisy = [&](const uint8_t* color) { return color[i % kPixelBytes] + random % kNoise; };
  // Squares move left by 3 pixels a frame: the edge at pixel 14 of the first row is at pixel 11
  // when `time` is 1.
  const int square = (i / kPixelBytes + kSpeed * time) / kSide + y / kSide;
  switch (content) {
    case Content::kScene: return noisy(kSquares[square % std::size(kSquares)]);
    case Content::kGreenScreen: return i < middle ? noisy(kGreen) : random;
    case Content::kSoftScreen: return i < middle ? noisy(kSoft) : random;
    // Stripes of 16 bytes, 100 and 106 in even frames, 102 and 108 in odd ones.
    case Content::kFlicker: return 100 + (i + 14) / 16 % 2 * 6 + time % 2 * 2;
    default: return random;
  }
}

Bytes Draw(Content content, int stride, int height, int time) {
  std::mt19937 random(time);
  Bytes bytes;
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < stride; ++i) bytes.push_back(ByteOf(content, i, stride / 2, y, time, random()));
  }
  return bytes;
}

}  // namespace

Stream::Stream(Content content, BitmapSize size) : graph(size.biWidth, size.biHeight) {
  constexpr int kFrames = 4;  // One more than the filter remembers.
  const int bytes = BufferBytesFor(size, 0), height = std::abs(size.biHeight);
  for (int time = 0; time < kFrames; ++time) frames.push_back(Draw(content, bytes / height, height, time));
  graph.sink.onReceive = [](IMediaSample*) { return S_OK; };
  Require(graph.source.GetDeliveryBuffer(sample.Put(), nullptr, nullptr, 0), "getting a buffer");
  sample->SetActualDataLength(bytes);
}

void Stream::Capture() {
  BYTE* bytes = nullptr;
  sample->GetPointer(&bytes);
  std::ranges::copy(frames[captured++ % frames.size()], bytes);
}

void Stream::Deliver() { Require(graph.source.Deliver(sample.Get()), "delivering"); }

}  // namespace lumaveil::bench

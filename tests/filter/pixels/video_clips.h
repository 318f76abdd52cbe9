// What the denoise and deinterlace effects should make of a stream, however it reaches them.
#pragma once

#include <functional>

#include "filter/pixels/test_frame.h"
#include "lumaveil.h"

namespace lumaveil::test {

// Takes the frames of one stream in turn, and returns each as the effect leaves it.
using Stream = std::function<Bytes(const Bytes&)>;

inline EffectRecord VideoRecord(int32_t type) {
  EffectRecord record{};
  record.type = type;
  record.enabled = 1;
  record.denoiseThreshold = 0x100 + 20;
  record.denoiseMode = 0x100 + PX_TMEAN_BOTH_WINDOWS;
  record.deinterlaceParams = {40, 10, 1.0, 0.0};
  record.blendWeight = 128;
  record.deinterlaceThreshold = 0x10000 + 100;
  return record;
}

// The library's answer for planes without padding, the latest last. A call that it refuses leaves that one.
inline Bytes ExpectedPlane(int32_t type, PxSize plane, const std::vector<Bytes>& frames) {
  const auto aged = [&](size_t age) { return age < frames.size() ? frames.rbegin()[age].data() : nullptr; };
  const int32_t step = plane.width;
  const PxRect whole{0, 0, step, plane.height};
  const DnFramePlanes three{aged(2), aged(1), aged(0)}, two{aged(1), aged(0), nullptr};
  Bytes out = frames.back();
  if (type == EFFECT_DENOISE_MOTION_BLOCKS) {
    const Bytes edges(step);
    px_denoise_motion_blocks_u8(aged(0), aged(1), step, edges.data(), 0, plane, out.data(), step, nullptr,
                                nullptr);
  } else if (type == EFFECT_DENOISE_TEMPORAL_MEAN) {
    DnTemporalMeanState* state = nullptr;
    px_denoise_temporal_mean_init_u8(&state, plane, {1, 1});
    px_denoise_temporal_mean_run_u8(&three, step, out.data(), step, plane, &whole, {1, 1}, 20, 3, state);
    px_denoise_temporal_mean_free_u8(state);
  } else if (type == EFFECT_DENOISE_EDGE_BLOCKS) {
    DnEdgeBlockState* state = nullptr;
    px_denoise_edge_blocks_init_u8(&state, plane);
    px_denoise_edge_blocks_run_u8(&two, step, out.data(), step, plane, &whole, state);
    px_denoise_edge_blocks_free_u8(state);
  } else if (type == EFFECT_DEINTERLACE_MOTION) {
    int32_t limits[] = {10, 40};
    double weights[] = {0, 1};
    DiMotionState* state = nullptr;
    px_deinterlace_motion_init_u8(plane, limits, weights, &state);
    px_deinterlace_motion_run_u8(&three, step, out.data(), step, plane, 1, 0, 1, state);
    px_deinterlace_motion_free_u8(state);
  } else if (type == EFFECT_DEINTERLACE_VBLEND) {
    px_deinterlace_vblend_u8(aged(0), step, out.data(), step, plane, 128, PX_SLICE_WHOLE);
  } else {
    px_deinterlace_7row_u8(aged(0), step, out.data(), step, 100, plane);
  }
  return out;
}

// The same for frames: two of the effects take each channel as a plane of its own.
inline Bytes ExpectedVideo(int32_t type, PxSize size, const std::vector<Bytes>& frames) {
  if (type != EFFECT_DENOISE_TEMPORAL_MEAN && type != EFFECT_DEINTERLACE_MOTION) {
    return ExpectedPlane(type, {size.width * kPixelBytes, size.height}, frames);
  }
  Bytes out(frames.back().size());
  for (int channel = 0; channel < kPixelBytes; ++channel) {
    std::vector<Bytes> planes;
    for (const Bytes& frame : frames) {
      Bytes& plane = planes.emplace_back();
      for (size_t i = channel; i < frame.size(); i += kPixelBytes) plane.push_back(frame[i]);
    }
    const Bytes filtered = ExpectedPlane(type, size, planes);
    for (size_t i = 0; i < filtered.size(); ++i) out[i * kPixelBytes + channel] = filtered[i];
  }
  return out;
}

// Red, grey, green and blue squares with noise. They move `speed` pixels in each field, so that a moving
// frame is combed.
inline Bytes Squares(PxSize size, int time, int speed, int noise) {
  const int side = 4 + size.width / 3;
  constexpr int kColors[][kPixelBytes] = {{20, 20, 200}, {120, 120, 120}, {20, 200, 20}, {200, 20, 20}};
  Random random(time + 1);
  Bytes frame;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const int square = (x + (2 * time + y % 2) * speed) / side + y / side;
      for (const int c : kColors[square % std::size(kColors)])
        frame.push_back(static_cast<uint8_t>(c + random.between(-noise, noise)));
    }
  }
  return frame;
}

// Rows that are and are not multiples of 32 bytes, and frames too small for some effects or for most.
inline void ExpectVideoEffects(const std::function<Stream(const EffectRecord&, PxSize)>& open) {
  for (int32_t type = EFFECT_DENOISE_MOTION_BLOCKS; type <= EFFECT_DEINTERLACE_7ROW; ++type) {
    for (const PxSize size : {PxSize{32, 24}, {37, 22}, {5, 9}, {2, 9}, {1, 1}}) {
      const Stream stream = open(VideoRecord(type), size);
      std::vector<Bytes> frames;
      for (int time = 0; time < 4; ++time) {
        frames.push_back(Squares(size, time, 1, 3));
        EXPECT_TRUE(stream(frames.back()) == ExpectedVideo(type, size, frames))
            << "effect " << type << ", width " << size.width << ", frame " << time;
      }
    }
  }
}

}  // namespace lumaveil::test

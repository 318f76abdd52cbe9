/*
 * Runs the denoise and deinterlace effects over synthetic clips of coloured squares, first against
 * the library's own answers, then by measured quality: error against the clean picture, and
 * combing between rows. A frame is admitted to a StreamBuffers before ApplyEffect gets it, so
 * buffers that live through a clip supply the effect with earlier frames. The last tests check
 * that kept state changes no result, and that a refused allocation leaves one frame alone without
 * harming the next.
 */
#include <iostream>
#include <memory>

#include "filter/pixels/video_clips.h"
#include "pixels/effect_stage.h"
#include "support/allocations.h"

namespace lumaveil::test {
namespace {

constexpr PxSize kSize{96, 64};

struct NoOverlays final : OverlayPainter {
  void DrawTextOverlay(int32_t, Frame, const TextSettings&) override {}
  void DrawPictureOverlay(Frame, const EffectRecord&) override {}
};

// The buffers are shared because std::function copies its target: copies of one Stream continue
// the same clip, while each call of Open starts a new one.
Stream Open(const EffectRecord& record, PxSize size) {
  return [=, buffers = std::make_shared<StreamBuffers>()](const Bytes& bytes) {
    const TestFrame frame(size, bytes);
    buffers->Admit(frame);
    NoOverlays overlays;
    ApplyEffect(record, {frame, {}, *buffers, overlays});
    return frame.samples();
  };
}

// The third frame is the first with two predecessors, which the temporal mean and the motion
// deinterlacer take.
Bytes ThirdFrame(int32_t type, int speed, int noise) {
  const Stream stream = Open(VideoRecord(type), kSize);
  for (int time = 0; time < 2; ++time) stream(Squares(kSize, time, speed, noise));
  return stream(Squares(kSize, 2, speed, noise));
}

double RmsError(const Bytes& frame) {
  // At speed 0 the squares do not depend on the time, so this is the clean version of any frame of
  // a still clip.
  const Bytes clean = Squares(kSize, 0, 0, 0);
  double sum = 0;
  for (size_t i = 0; i < frame.size(); ++i) sum += std::pow(frame[i] - clean[i], 2);
  return std::sqrt(sum / frame.size());
}

// By how much a sample, on average, lies outside the range of those above and below it.
double Combing(const Bytes& frame) {
  // One row further is the same channel of the pixel below. The first and last rows lack a
  // neighbour and are left out. A sample of 10 between 20 and 30 adds 10, one of 25 adds nothing.
  const size_t step = kSize.width * kPixelBytes;
  double sum = 0;
  for (size_t i = step; i + step < frame.size(); ++i) {
    const auto [low, high] = std::minmax(frame[i - step], frame[i + step]);
    sum += std::abs(frame[i] - std::clamp(frame[i], low, high));
  }
  return sum / (frame.size() - 2 * step);
}

TEST(VideoEffects, HandTheLibraryTheRightFrames) { ExpectVideoEffects(Open); }

TEST(VideoEffects, DenoisersBringANoisyStillCloserToTheCleanPicture) {
  // The temporal mean also blurs edges, which on these squares outweighs fainter noise.
  for (const auto& [type, noise] : {std::pair{EFFECT_DENOISE_MOTION_BLOCKS, 8},
                                    {EFFECT_DENOISE_TEMPORAL_MEAN, 12},
                                    {EFFECT_DENOISE_EDGE_BLOCKS, 8}}) {
    // Squares seeds its noise from the time, so the frame measured before is exactly the one that
    // ThirdFrame filters last.
    const double before = RmsError(Squares(kSize, 2, 0, noise)), after = RmsError(ThirdFrame(type, 0, noise));
    std::cout << "effect " << type << ": error " << before << " becomes " << after << '\n';
    EXPECT_LT(after, before);
  }
}

TEST(VideoEffects, DeinterlacersLowerTheCombingOfAMovingClip) {
  const double before = Combing(Squares(kSize, 2, 3, 0));
  for (const int32_t type : {EFFECT_DEINTERLACE_MOTION, EFFECT_DEINTERLACE_VBLEND, EFFECT_DEINTERLACE_7ROW}) {
    const double after = Combing(ThirdFrame(type, 3, 0));
    std::cout << "effect " << type << ": combing " << before << " becomes " << after << '\n';
    EXPECT_LT(after, before / 2);
  }
}

// Rows of two greens, which swap from frame to frame.
TEST(VideoEffects, TheTemporalMeanAndTheMotionDeinterlacerInventNoColour) {
  for (const int32_t type : {EFFECT_DENOISE_TEMPORAL_MEAN, EFFECT_DEINTERLACE_MOTION}) {
    const Stream stream = Open(VideoRecord(type), kSize);
    TestFrame frame(kSize, Bytes{0});
    Bytes result;
    for (int time = 0; time < 3; ++time) {
      frame.fill([&](int i, int y) {
        return i % kPixelBytes != kGreen ? 0 : (y / 2 + time) % 2 ? 100 : 200;
      });
      result = stream(frame.samples());
    }
    for (size_t i = 0; i < result.size(); i += kPixelBytes) {
      // Both greens are at least 100, so any mean of them is too; 99 allows for rounding. Samples
      // taken from a neighbouring channel would show up as blue or red, or as too little green.
      ASSERT_TRUE(result[i + kBlue] == 0 && result[i + kGreen] >= 99 && result[i + kRed] == 0)
          << "effect " << type;
    }
  }
}

// Sends frame `time` of a moving clip through `buffers` and the effect.
Bytes Play(const EffectRecord& record, StreamBuffers& buffers, int time) {
  const TestFrame frame(kSize, Squares(kSize, time, 3, 3));
  buffers.Admit(frame);
  NoOverlays overlays;
  ApplyEffect(record, {frame, {}, buffers, overlays});
  return frame.samples();
}

const EffectRecord kNoEffect = VideoRecord(EFFECT_SCATTER);

// Both sets of buffers see the same frames, but fresh loses its video state just before each run
// of the effect. The effect runs at times 2, 3, 5, 8, 9 and 14, so kept state meets both
// consecutive frames and gaps. The changing weight1 also catches a deinterlacer state that was
// built for other weights.
TEST(VideoEffects, WhatIsKeptFromEarlierFramesChangesNoResult) {
  for (int32_t type = EFFECT_DENOISE_MOTION_BLOCKS; type <= EFFECT_DEINTERLACE_MOTION; ++type) {
    StreamBuffers kept, fresh;
    EffectRecord record = VideoRecord(type);
    int time = 0;
    for (const int idleFrames : {2, 0, 1, 2, 0, 4}) {
      for (int i = 0; i < idleFrames; ++i, ++time) {
        for (StreamBuffers* buffers : {&kept, &fresh}) Play(kNoEffect, *buffers, time);
      }
      record.deinterlaceParams.weight1 = time % 2;
      fresh.video = {};
      EXPECT_TRUE(Play(record, kept, time) == Play(record, fresh, time))
          << "effect " << type << ", frame " << time;
      ++time;
    }
  }
}

TEST(VideoEffects, AllocateOnlyOnceAndWithoutMemoryLeaveTheFrameAsItIs) {
  for (int32_t type = EFFECT_DENOISE_MOTION_BLOCKS; type <= EFFECT_DEINTERLACE_MOTION; ++type) {
    // Refuses the first request, then the second and so on, until a round ends with nothing
    // refused.
    for (int failing = 0;; ++failing) {
      SCOPED_TRACE(testing::Message() << "effect " << type << ", allocation " << failing);
      StreamBuffers buffers;
      // Played before the watch starts, so that memory for the earlier frames is neither counted
      // nor refused.
      for (int time = 0; time < 2; ++time) Play(kNoEffect, buffers, time);
      const auto changes = [&](int time) {
        return Play(VideoRecord(type), buffers, time) != Squares(kSize, time, 3, 3);
      };
      const px::test::AllocationWatch allocations(failing);
      // The order matters: refused must be worked out after changes(2) has made its requests.
      // Frame 2 stays as it was exactly when one was refused, frame 3 must then succeed, and frame
      // 4 must need no new memory.
      const bool changed = changes(2), refused = allocations.requests() > failing;
      EXPECT_NE(changed, refused);
      EXPECT_TRUE(changes(3));
      const int requests = allocations.requests();
      EXPECT_TRUE(changes(4));
      EXPECT_EQ(allocations.requests(), requests);
      // The buffers outlive the watch, so what the effect allocated under it is released while it
      // still exists.
      buffers.video = {};
      if (!refused) break;
    }
  }
}

}  // namespace
}  // namespace lumaveil::test

#include "pixels/video_effects.h"

#include <algorithm>

namespace lumaveil {
namespace {

// Null if `init` fails; even then it may leave a state that has to be freed.
template <class State, class Init>
OwnedState<State> MakeState(Init init) {
  State* made = nullptr;
  const PxStatus status = init(&made);
  OwnedState<State> state(made);
  return status == PX_OK ? std::move(state) : nullptr;
}

bool operator==(const DeinterlaceParams& a, const DeinterlaceParams& b) {
  return a.motionLimit1 == b.motionLimit1 && a.motionLimit2 == b.motionLimit2 && a.weight1 == b.weight1 &&
         a.weight2 == b.weight2;
}

PxSize PlaneSize(Frame frame) { return {frame.Step(), frame.height}; }
PxRect Whole(PxSize size) { return {0, 0, size.width, size.height}; }

// Replaces the frame by what `run(planes, dst, step)` makes of each channel of the last three frames.
template <class Run>
void FilterEachChannel(Frame frame, StreamBuffers& buffers, Run run) {
  ChannelHistory& channels = buffers.video.channels;
  const AlignedImage& workImage = buffers.workImage;
  if (!workImage || !channels.CatchUp(buffers.history, frame.Size())) return;
  for (const Channel channel : {kBlue, kGreen, kRed}) {
    const auto plane = [&](const AlignedImage& image) { return PlaneOf(image, frame.width, channel); };
    const DnFramePlanes planes{plane(channels[2]), plane(channels[1]), plane(channels[0])};
    if (run(&planes, plane(workImage), workImage.Step()) != PX_OK) return;
  }
  JoinChannels(workImage, frame);
}

void CopyBack(const AlignedImage& workImage, Frame frame) {
  px_copy_u8c3(workImage.Pixels(), workImage.Step(), frame.pixels, frame.Step(), frame.Size());
}

// The edge plane is zero but for the verdict on the first block. That is below the denoiser's threshold, so
// no pixel counts as an edge, and one row can stand for all. Null without memory.
const uint8_t* FindEdges(Frame frame, px::AlignedBlock<uint8_t>& edgeRow) {
  constexpr int32_t kTestedSide = 16;
  constexpr uint8_t kDifferenceThreshold = 64, kCountThreshold = 64;
  if (!edgeRow) edgeRow = px::AlignedBlock<uint8_t>(frame.Step());
  if (!edgeRow) return nullptr;
  std::fill_n(edgeRow.get(), frame.Step(), 0);
  if (frame.Step() >= kTestedSide && frame.height >= kTestedSide)
    px_edge_test_16x16_u8(frame.pixels, frame.Step(), kDifferenceThreshold, kCountThreshold, edgeRow.get());
  return edgeRow.get();
}

}  // namespace

void ApplyMotionBlockDenoise(Frame frame, StreamBuffers& buffers) {
  constexpr int32_t kSameRow = 0;
  const AlignedImage& workImage = buffers.workImage;
  const uint8_t* edges = FindEdges(frame, buffers.video.edgeRow);
  if (!workImage || !edges) return;
  DnMotionBlockParams params;
  px_denoise_motion_blocks_defaults_u8(&params);

  // Both source planes must have one step, and the work image has the history's.
  px_copy_u8c3(frame.pixels, frame.Step(), workImage.Pixels(), workImage.Step(), frame.Size());
  const uint8_t* previous = buffers.history.Count() >= 2 ? buffers.history[1] : nullptr;
  px_denoise_motion_blocks_u8(workImage.Pixels(), previous, workImage.Step(), edges, kSameRow,
                              PlaneSize(frame), frame.pixels, frame.Step(), nullptr, &params);
}

void ApplyTemporalMeanDenoise(Frame frame, StreamBuffers& buffers, uint8_t threshold, uint8_t mode) {
  static constexpr PxSize kRadii{1, 1};
  auto& state = buffers.video.temporalMean;
  if (!state) {
    state = MakeState<DnTemporalMeanState>(
        [&](auto made) { return px_denoise_temporal_mean_init_u8(made, frame.Size(), kRadii); });
  }
  if (!state) return;
  const PxRect whole = Whole(frame.Size());
  FilterEachChannel(frame, buffers, [&](const DnFramePlanes* planes, uint8_t* dst, int32_t step) {
    return px_denoise_temporal_mean_run_u8(planes, step, dst, step, frame.Size(), &whole, kRadii, threshold,
                                           mode, state.get());
  });
}

void ApplyEdgeBlockDenoise(Frame frame, StreamBuffers& buffers) {
  const FrameHistory& history = buffers.history;
  auto& state = buffers.video.edgeBlocks;
  if (!state) {
    state = MakeState<DnEdgeBlockState>(
        [&](auto made) { return px_denoise_edge_blocks_init_u8(made, PlaneSize(frame)); });
  }
  if (!state || history.Count() < 2) return;
  const DnFramePlanes planes{history[1], history[0], nullptr};
  const PxRect whole = Whole(PlaneSize(frame));
  px_denoise_edge_blocks_run_u8(&planes, history.Step(), frame.pixels, frame.Step(), PlaneSize(frame), &whole,
                                state.get());
}

void ApplyMotionDeinterlace(Frame frame, StreamBuffers& buffers, DeinterlaceParams params) {
  constexpr int32_t kTopFirst = 1, kKeepEvenRows = 0, kCopyKeptRows = 1;
  auto& state = buffers.video.deinterlacer;
  if (!state || params != buffers.video.deinterlacerParams) {
    int32_t limits[] = {params.motionLimit1, params.motionLimit2};
    double weights[] = {params.weight1, params.weight2};
    state = MakeState<DiMotionState>(
        [&](auto made) { return px_deinterlace_motion_init_u8(frame.Size(), limits, weights, made); });
    buffers.video.deinterlacerParams = params;
  }
  if (!state) return;
  FilterEachChannel(frame, buffers, [&](const DnFramePlanes* planes, uint8_t* dst, int32_t step) {
    return px_deinterlace_motion_run_u8(planes, step, dst, step, frame.Size(), kTopFirst, kKeepEvenRows,
                                        kCopyKeptRows, state.get());
  });
}

void ApplyVerticalBlend(Frame frame, const AlignedImage& workImage, uint32_t centreWeight) {
  const PxStatus status =
      px_deinterlace_vblend_u8(frame.pixels, frame.Step(), workImage.Pixels(), workImage.Step(),
                               PlaneSize(frame), centreWeight, PX_SLICE_WHOLE);
  if (status == PX_OK) CopyBack(workImage, frame);
}

void ApplyDeinterlace(Frame frame, const AlignedImage& workImage, uint16_t threshold) {
  const PxStatus status = px_deinterlace_7row_u8(frame.pixels, frame.Step(), workImage.Pixels(),
                                                 workImage.Step(), threshold, PlaneSize(frame));
  if (status == PX_OK) CopyBack(workImage, frame);
}

}  // namespace lumaveil

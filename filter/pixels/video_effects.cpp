#include "pixels/video_effects.h"

#include "pixels/channel_planes.h"

namespace lumaveil {
namespace {

// Holds whatever state an init leaves, which a failed one may.
template <class State, PxStatus (&Free)(State*)>
struct OwnedState {
  OwnedState() = default;
  OwnedState(const OwnedState&) = delete;
  OwnedState& operator=(const OwnedState&) = delete;
  ~OwnedState() { Free(state); }

  State* state = nullptr;
};

PxSize PlaneSize(Frame frame) { return {frame.Step(), frame.height}; }
PxRect WholePlane(Frame frame) { return {0, 0, frame.Step(), frame.height}; }

// Replaces the frame by what `run(planes, dst, step)` makes of each channel of the last three frames.
template <class Run>
void FilterEachChannel(Frame frame, const FrameHistory& history, const AlignedImage& workImage, Run run) {
  std::array<AlignedImage, FrameHistory::kDepth> split;
  for (int32_t age = 0; age < FrameHistory::kDepth; ++age) {
    split[age] = AlignedImage(frame.Size());
    if (!split[age]) return;
    SplitChannels(history[age], history.Step(), frame.Size(), split[age]);
  }
  for (const Channel channel : {kBlue, kGreen, kRed}) {
    const auto plane = [&](const AlignedImage& image) { return PlaneOf(image, frame.width, channel); };
    const DnFramePlanes planes{plane(split[2]), plane(split[1]), plane(split[0])};
    if (run(&planes, plane(workImage), workImage.Step()) != PX_OK) return;
  }
  JoinChannels(workImage, frame);
}

void CopyBack(const AlignedImage& workImage, Frame frame) {
  px_copy_u8c3(workImage.Pixels(), workImage.Step(), frame.pixels, frame.Step(), frame.Size());
}

// Zero but for the verdict on the first block. That is below the denoiser's threshold, so no pixel counts as
// an edge.
AlignedImage MakeEdgePlane(Frame frame) {
  constexpr int32_t kTestedSide = 16;
  constexpr uint8_t kDifferenceThreshold = 64, kCountThreshold = 64;
  const PxSize size = PlaneSize(frame);
  AlignedImage edges(size, px_alloc_u8c1);
  if (!edges) return edges;
  px_set_u8c1(0, edges.Pixels(), edges.Step(), size);
  if (size.width >= kTestedSide && size.height >= kTestedSide)
    px_edge_test_16x16_u8(frame.pixels, frame.Step(), kDifferenceThreshold, kCountThreshold, edges.Pixels());
  return edges;
}

}  // namespace

void ApplyMotionBlockDenoise(Frame frame, const FrameHistory& history, const AlignedImage& workImage) {
  const AlignedImage edges = MakeEdgePlane(frame);
  if (!workImage || !edges) return;
  DnMotionBlockParams params;
  px_denoise_motion_blocks_defaults_u8(&params);

  // Both source planes must have one step, and the work image has the history's.
  px_copy_u8c3(frame.pixels, frame.Step(), workImage.Pixels(), workImage.Step(), frame.Size());
  const uint8_t* previous = history.Count() >= 2 ? history[1] : nullptr;
  px_denoise_motion_blocks_u8(workImage.Pixels(), previous, workImage.Step(), edges.Pixels(), edges.Step(),
                              PlaneSize(frame), frame.pixels, frame.Step(), nullptr, &params);
}

void ApplyTemporalMeanDenoise(Frame frame, const FrameHistory& history, const AlignedImage& workImage,
                              uint8_t threshold, uint8_t mode) {
  static constexpr PxSize kRadii{1, 1};
  if (history.Count() < 3 || !workImage) return;
  OwnedState<DnTemporalMeanState, px_denoise_temporal_mean_free_u8> owned;
  if (px_denoise_temporal_mean_init_u8(&owned.state, frame.Size(), kRadii) != PX_OK) return;
  const PxRect whole{0, 0, frame.width, frame.height};
  FilterEachChannel(frame, history, workImage, [&](const DnFramePlanes* planes, uint8_t* dst, int32_t step) {
    return px_denoise_temporal_mean_run_u8(planes, step, dst, step, frame.Size(), &whole, kRadii, threshold,
                                           mode, owned.state);
  });
}

void ApplyEdgeBlockDenoise(Frame frame, const FrameHistory& history) {
  if (history.Count() < 2) return;
  OwnedState<DnEdgeBlockState, px_denoise_edge_blocks_free_u8> owned;
  if (px_denoise_edge_blocks_init_u8(&owned.state, PlaneSize(frame)) != PX_OK) return;
  const DnFramePlanes planes{history[1], history[0], nullptr};
  const PxRect whole = WholePlane(frame);
  px_denoise_edge_blocks_run_u8(&planes, history.Step(), frame.pixels, frame.Step(), PlaneSize(frame), &whole,
                                owned.state);
}

void ApplyMotionDeinterlace(Frame frame, const FrameHistory& history, const AlignedImage& workImage,
                            DeinterlaceParams params) {
  constexpr int32_t kTopFirst = 1, kKeepEvenRows = 0, kCopyKeptRows = 1;
  if (history.Count() < 3 || !workImage) return;
  int32_t limits[] = {params.motionLimit1, params.motionLimit2};
  double weights[] = {params.weight1, params.weight2};
  OwnedState<DiMotionState, px_deinterlace_motion_free_u8> owned;
  if (px_deinterlace_motion_init_u8(frame.Size(), limits, weights, &owned.state) != PX_OK) return;
  FilterEachChannel(frame, history, workImage, [&](const DnFramePlanes* planes, uint8_t* dst, int32_t step) {
    return px_deinterlace_motion_run_u8(planes, step, dst, step, frame.Size(), kTopFirst, kKeepEvenRows,
                                        kCopyKeptRows, owned.state);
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

// What the denoisers and the motion deinterlacer keep from frame to frame. None of it changes a result; it is
// kept because a large block comes from the system as fresh pages, which cost more than the filtering.
#pragma once

#include <memory>

#include "core/memory.h"
#include "lumaveil.h"
#include "pixels/channel_planes.h"

namespace lumaveil {

struct FreeState {
  void operator()(DnTemporalMeanState* state) const { px_denoise_temporal_mean_free_u8(state); }
  void operator()(DnEdgeBlockState* state) const { px_denoise_edge_blocks_free_u8(state); }
  void operator()(DiMotionState* state) const { px_deinterlace_motion_free_u8(state); }
};

template <class State>
using OwnedState = std::unique_ptr<State, FreeState>;

// Each member is absent until an effect needs it.
struct VideoStates {
  px::AlignedBlock<uint8_t> edgeRow;
  ChannelHistory channels;
  OwnedState<DnTemporalMeanState> temporalMean;
  OwnedState<DnEdgeBlockState> edgeBlocks;
  OwnedState<DiMotionState> deinterlacer;
  DeinterlaceParams deinterlacerParams{};  // What that one was made from.
};

}  // namespace lumaveil

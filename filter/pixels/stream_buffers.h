// The memory that the stages share from frame to frame.
#pragma once

#include "core/memory.h"
#include "pixels/aligned_image.h"
#include "pixels/frame_history.h"
#include "pixels/video_states.h"

namespace lumaveil {

// For frames of one size: another size needs a new object. Any member can be absent for lack of memory.
struct StreamBuffers {
  // Makes whatever is absent but the video states, and adds the frame to the history.
  void Admit(Frame frame);

  FrameHistory history;
  AlignedImage workImage;                 // Scratch space for one effect at a time, as large as the frame.
  px::AlignedBlock<double> workColumns;   // The same, one for each column; present whenever workImage is.
  px::AlignedBlock<uint8_t> rgb32Buffer;  // What the RGB32 callback sees.
  VideoStates video;
};

}  // namespace lumaveil

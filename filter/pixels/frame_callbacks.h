// Hands the finished frame to the application. Whatever a callback throws passes through.
#pragma once

#include <functional>

#include "lumaveil.h"
#include "pixels/frame.h"

namespace lumaveil {

struct CallbackSettings {
  std::function<std::remove_pointer_t<FrameCallback>> rgb24Callback = nullptr;
  std::function<std::remove_pointer_t<FrameCallback>> rgb32Callback = nullptr;
  void* callbackContext = nullptr;
  int32_t callbackId = 0;
  int32_t callbackFlip = 0;
};

// Shows the callback the frame itself.
void RunRgb24Callback(Frame frame, SampleTimes times, const CallbackSettings& settings);

// Shows the callback a copy in `rgb32Buffer`, unless that is null, and takes it back if it was changed.
void RunRgb32Callback(Frame frame, SampleTimes times, const CallbackSettings& settings, uint8_t* rgb32Buffer);

}  // namespace lumaveil

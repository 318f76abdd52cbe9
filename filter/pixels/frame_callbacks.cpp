/*
 * Passes the frame to the host's callbacks, in place as RGB24 or through a separate buffer as
 * RGB32.
 */
#include "pixels/frame_callbacks.h"

#include "pixels/sample_layout.h"

namespace lumaveil {

void RunRgb24Callback(Frame frame, SampleTimes times, const CallbackSettings& settings) {
  if (!settings.rgb24Callback) return;
  // Needs a name to live until the function returns; an unnamed temporary would be gone before the
  // callback runs.
  const ScopedFlip flip(frame, settings.callbackFlip != 0);
  int32_t changed = 0;
  settings.rgb24Callback(settings.callbackContext, settings.callbackId, frame.pixels,
                         frame.Step() * frame.height, frame.width, frame.height, times.sampleStart,
                         times.sampleStop, &changed);
}

// The buffer must hold four bytes for each pixel of the frame.
void RunRgb32Callback(Frame frame, SampleTimes times, const CallbackSettings& settings,
                      uint8_t* rgb32Buffer) {
  if (!settings.rgb32Callback || !rgb32Buffer) return;
  const int32_t step = frame.width * kRgb32PixelBytes;
  px_copy_u8c3_to_c3in4(frame.pixels, frame.Step(), rgb32Buffer, step, frame.Size());
  int32_t changed = 0;
  settings.rgb32Callback(settings.callbackContext, settings.callbackId, rgb32Buffer, step * frame.height,
                         frame.width, frame.height, times.sampleStart, times.sampleStop, &changed);
  // Unless the host sets `changed`, whatever it wrote to the buffer is dropped.
  if (changed) px_copy_u8c4_to_c3(rgb32Buffer, step, frame.pixels, frame.Step(), frame.Size());
}

}  // namespace lumaveil

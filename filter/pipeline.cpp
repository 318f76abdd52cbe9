// The work on each sample, on the streaming thread: copy it, and run the stages on the copy.
#include <cstring>

#include "lumaveil_filter.h"
#include "pixels/chroma_key.h"

namespace lumaveil {

template <class T>
T CLumaveilFilter::Snapshot(const T& settings) {
  const CAutoLock hold(settingsLock);
  return settings;
}

// Lets an edit finish. It is settingsLock, not this, that keeps the next one out of a stage.
void CLumaveilFilter::WaitWhileBusy() const {
  constexpr DWORD kPollMilliseconds = 3;
  while (settingsBusy != 0) Sleep(kPollMilliseconds);
}

HRESULT CLumaveilFilter::Transform(IMediaSample* in, IMediaSample* out) {
  if (!in || !out) return E_POINTER;
  BYTE *source = nullptr, *target = nullptr;
  const bool readable = SUCCEEDED(in->GetPointer(&source)) && SUCCEEDED(out->GetPointer(&target));
  CarryTimes(in, out);
  // The output buffer still holds an earlier frame, which must not go out under this sample's times.
  if (!readable || !source || !target) return S_FALSE;

  const LONG length = in->GetActualDataLength(), outLength = out->GetActualDataLength();
  if (length <= 0 || length > in->GetSize()) return S_FALSE;
  if (outLength == 0) return S_OK;
  if (length > outLength || length > out->GetSize()) return S_FALSE;
  std::memcpy(target, source, length);

  if (const auto layout = FindSampleLayout(BitmapSizeOf(input.CurrentMediaType()), length)) {
    ProcessFrame(target, source, *layout);
  }
  return S_OK;
}

// A sample without times gets those of the one before.
void CLumaveilFilter::CarryTimes(IMediaSample* in, IMediaSample* out) {
  SampleTimes stamped = times;
  if (SUCCEEDED(in->GetTime(&stamped.sampleStart, &stamped.sampleStop))) times = stamped;
  out->SetTime(&times.sampleStart, &times.sampleStop);
}

// Nothing here throws but the stages.
void CLumaveilFilter::ProcessFrame(uint8_t* sample, const uint8_t* original, const SampleLayout& layout) {
  WaitWhileBusy();
  SetFrameSize(layout.size);
  const ScopedFrame upright(sample, original, layout);
  const Frame frame = upright.View();
  buffers.Admit(frame);

  RunStage(stageEffects, &CLumaveilFilter::ApplyEffects, frame);
  RunStage(stageChroma, &CLumaveilFilter::ApplyChromaKey, frame);
  RunStage(stageMotion, &CLumaveilFilter::DetectMotion, frame);
  RunStage(stageCallbacks, &CLumaveilFilter::RunFrameCallbacks, frame);

  WaitWhileBusy();
  if (frameCounter < INT32_MAX) ++frameCounter;
}

// Whatever was made for another size is dropped, and made again as for a first frame.
void CLumaveilFilter::SetFrameSize(PxSize size) {
  const CAutoLock hold(settingsLock);
  if (size.width == frameWidth && size.height == frameHeight) return;
  frameWidth = size.width;
  frameHeight = size.height;
  buffers = {};
  motionDetector = {};
  textCache.Clear();
  pictureCache.Clear();
  keyBackground.Clear();
}

void CLumaveilFilter::RunStage(const int32_t& enabled, void (CLumaveilFilter::*stage)(Frame), Frame frame) {
  WaitWhileBusy();
  try {
    if (Snapshot(enabled)) (this->*stage)(frame);
  } catch (...) {
    // From a callback or for lack of memory. It ends this stage; the stream goes on.
  }
}

void CLumaveilFilter::ApplyEffects(Frame frame) {
  const CAutoLock hold(settingsLock);
  pictureCache.StartFrame();
  lumaveil::ApplyEffects(effectList.Slots(), effectList.Count(), {frame, times, buffers, *this});
}

void CLumaveilFilter::DrawTextOverlay(int32_t id, Frame frame, const TextSettings& settings) {
  textCache.Draw(id, frame, settings);
}

void CLumaveilFilter::DrawPictureOverlay(Frame frame, const EffectRecord& record) {
  pictureCache.Draw(frame, record, effectList.Slots());
}

void CLumaveilFilter::ApplyChromaKey(Frame frame) {
  const CAutoLock hold(settingsLock);
  if (const PackedPicture& background = keyBackground.For(frame.Size()))
    KeyFrame(frame, background.Pixels(), keyChannel);
}

void CLumaveilFilter::DetectMotion(Frame frame) {
  MotionSettings settings;
  {
    const CAutoLock hold(settingsLock);
    settings = motionSettings;
    motionSettings.gridChanged = false;
  }
  motionDetector.DetectMotion(frame, settings);
}

// The settings are read anew for the second callback, which the first may have changed or removed.
void CLumaveilFilter::RunFrameCallbacks(Frame frame) {
  RunRgb24Callback(frame, times, Snapshot(callbackSettings));
  RunRgb32Callback(frame, times, Snapshot(callbackSettings), buffers.rgb32Buffer.get());
}

}  // namespace lumaveil

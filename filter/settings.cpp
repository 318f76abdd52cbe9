// The four custom interfaces. Every method returns S_OK, and stores its arguments unchecked.
#include "host_guard.h"
#include "lumaveil_filter.h"

namespace lumaveil {

template <class T>
HRESULT CLumaveilFilter::Store(T& setting, T value) {
  const CAutoLock hold(settingsLock);
  setting = value;
  return S_OK;
}

// For the calls that change records, caches or pictures: the streaming thread starts no stage meanwhile.
template <class Change>
HRESULT CLumaveilFilter::Edit(Change change) {
  const CAutoLock hold(settingsLock);
  ++settingsBusy;
  try {
    change();
  } catch (...) {
    // No exception may leave a COM method, and these have no way to report one.
  }
  --settingsBusy;
  return S_OK;
}

// ---- IZQEffects45 ----

STDMETHODIMP CLumaveilFilter::AddEffect(EffectRecord* record) {
  return Edit([&] {
    if (effectList.Add(record)) textCache.Invalidate(record->id);
  });
}

STDMETHODIMP CLumaveilFilter::UpdateEffect(EffectRecord* record) {
  return Edit([&] {
    if (effectList.Update(record)) textCache.Invalidate(record->id);
  });
}

STDMETHODIMP CLumaveilFilter::RemoveEffect(int32_t id) {
  return Edit([&] {
    const EffectRecord* slot = effectList.Disable(id);
    if (!slot) return;
    if (slot->type == EFFECT_PICTURE) pictureCache.Release(*slot);
    if (textCache.IsValid(id)) effectList.ReleaseTextStrings(id);
    textCache.Release(id);
  });
}

STDMETHODIMP CLumaveilFilter::ClearEffects() {
  return Edit([&] {
    for (int32_t id = 0; id < kEffectSlotCount; ++id) {
      RemoveEffect(id);
      effectList.Vacate(id);
    }
  });
}

// ---- IZQMotDetConfig45 ----

STDMETHODIMP CLumaveilFilter::SetMotionCallback(MotionCallback callback) {
  return Store(motionSettings.motionCallback, GuardCallback(callback));
}

STDMETHODIMP CLumaveilFilter::SetMotionCallbackContext(void* context) {
  return Store(motionSettings.motionContext, context);
}

STDMETHODIMP CLumaveilFilter::SetHighlightEnabled(int32_t enabled) {
  return Store(motionSettings.highlightEnabled, enabled);
}

STDMETHODIMP CLumaveilFilter::SetHighlightColor(int32_t color) {
  return Store(motionSettings.highlightColor, color);
}

STDMETHODIMP CLumaveilFilter::SetHighlightThreshold(int32_t threshold) {
  return Store(motionSettings.highlightThreshold, threshold);
}

STDMETHODIMP CLumaveilFilter::SetGridColumns(int32_t columns) {
  return SetGridExtent(motionSettings.gridColumns, columns);
}

STDMETHODIMP CLumaveilFilter::SetGridRows(int32_t rows) {
  return SetGridExtent(motionSettings.gridRows, rows);
}

HRESULT CLumaveilFilter::SetGridExtent(int32_t& extent, int32_t value) {
  const CAutoLock hold(settingsLock);
  if (std::exchange(extent, value) != value) motionSettings.gridChanged = true;
  return S_OK;
}

STDMETHODIMP CLumaveilFilter::SetDropMovingFrames(int32_t enabled) {
  return Store(motionSettings.dropMovingFrames, enabled);
}

STDMETHODIMP CLumaveilFilter::SetMotionThreshold(int32_t threshold) {
  return Store(motionSettings.motionThreshold, threshold);
}

STDMETHODIMP CLumaveilFilter::SetCompareInterval(int32_t frames) {
  return Store(motionSettings.compareInterval, frames);
}

STDMETHODIMP CLumaveilFilter::SetDiffChannels(int32_t red, int32_t green, int32_t blue, int32_t grey) {
  const CAutoLock hold(settingsLock);
  motionSettings.diffRed = red;
  motionSettings.diffGreen = green;
  motionSettings.diffBlue = blue;
  motionSettings.diffGrey = grey;
  return S_OK;
}

// ---- IZQEffectsPro ----

STDMETHODIMP CLumaveilFilter::SetStages(int32_t effects, int32_t motion, int32_t chroma, int32_t callbacks) {
  const CAutoLock hold(settingsLock);
  stageEffects = effects;
  stageMotion = motion;
  stageChroma = chroma;
  stageCallbacks = callbacks;
  return S_OK;
}

STDMETHODIMP CLumaveilFilter::SetFrameCallbackRGB24(FrameCallback callback) {
  return Store(callbackSettings.rgb24Callback, GuardCallback(callback));
}

STDMETHODIMP CLumaveilFilter::SetFrameCallbackRGB32(FrameCallback callback) {
  return Store(callbackSettings.rgb32Callback, GuardCallback(callback));
}

STDMETHODIMP CLumaveilFilter::SetCallbackContext(void* context) {
  return Store(callbackSettings.callbackContext, context);
}

STDMETHODIMP CLumaveilFilter::SetCallbackId(int32_t id) { return Store(callbackSettings.callbackId, id); }

STDMETHODIMP CLumaveilFilter::SetCallbackFlip(int32_t flip) {
  return Store(callbackSettings.callbackFlip, flip);
}

// ---- IZQChromaKey ----

STDMETHODIMP CLumaveilFilter::SetKeyThresholds(int32_t first, int32_t second) {
  const CAutoLock hold(settingsLock);
  keyThreshold1 = first;
  keyThreshold2 = second;
  return S_OK;
}

STDMETHODIMP CLumaveilFilter::SetKeyColor(int32_t channel) { return Store(keyChannel, channel); }

STDMETHODIMP CLumaveilFilter::SetBackgroundImage(BSTR fileName) {
  return Edit([&] { keyBackground.Name(fileName, {frameWidth, frameHeight}); });
}

}  // namespace lumaveil

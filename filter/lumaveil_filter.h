// The filter class: a shell that locks, and hands over to the objects that do the work.
//
// Its methods are in lumaveil_filter.cpp (identity and media types), pipeline.cpp (the work on each sample)
// and settings.cpp (the four custom interfaces).
#pragma once

#include <atomic>

#include "base/transform_filter.h"
#include "effect_list.h"
#include "lumaveil.h"
#include "overlay/gdiplus_objects.h"
#include "overlay/key_background.h"
#include "overlay/picture_cache.h"
#include "overlay/text_cache.h"
#include "pixels/effect_stage.h"
#include "pixels/frame_callbacks.h"
#include "pixels/motion_detector.h"
#include "pixels/sample_layout.h"

namespace lumaveil {

// The picture's size in a VIDEOINFOHEADER or VIDEOINFOHEADER2 format; 0 by 0 for any other.
BitmapSize BitmapSizeOf(const CMediaType& type);

class CLumaveilFilter final
    : public Implements<CTransformFilter, IZQEffects45, IZQMotDetConfig45, IZQEffectsPro, IZQChromaKey>,
      private OverlayPainter {
 public:
  static CUnknown* CreateInstance(IUnknown* outer, HRESULT* result);

  HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  // Registration runs through the module's exports alone.
  const AMOVIESETUP_FILTER* GetSetupData() override { return nullptr; }

  // CTransformFilter
  HRESULT Transform(IMediaSample* in, IMediaSample* out) override;
  HRESULT CheckInputType(const CMediaType* mtIn) override;
  HRESULT CheckTransform(const CMediaType* mtIn, const CMediaType* mtOut) override;
  HRESULT DecideBufferSize(IMemAllocator* alloc, ALLOCATOR_PROPERTIES* props) override;
  HRESULT GetMediaType(int position, CMediaType* pmt) override;
  bool FramesFit(const CMediaType& mtOut, LONG bufferBytes) override;

  // IZQEffects45
  STDMETHODIMP AddEffect(EffectRecord* record) override;
  STDMETHODIMP UpdateEffect(EffectRecord* record) override;
  STDMETHODIMP RemoveEffect(int32_t id) override;
  STDMETHODIMP ClearEffects() override;

  // IZQMotDetConfig45
  STDMETHODIMP SetMotionCallback(MotionCallback callback) override;
  STDMETHODIMP SetHighlightEnabled(int32_t enabled) override;
  STDMETHODIMP SetHighlightColor(int32_t color) override;
  STDMETHODIMP SetHighlightThreshold(int32_t threshold) override;
  STDMETHODIMP SetGridColumns(int32_t columns) override;
  STDMETHODIMP SetGridRows(int32_t rows) override;
  STDMETHODIMP SetDropMovingFrames(int32_t enabled) override;
  STDMETHODIMP SetMotionThreshold(int32_t threshold) override;
  STDMETHODIMP SetCompareInterval(int32_t frames) override;
  STDMETHODIMP SetDiffChannels(int32_t red, int32_t green, int32_t blue, int32_t grey) override;
  STDMETHODIMP SetMotionCallbackContext(void* context) override;

  // IZQEffectsPro
  STDMETHODIMP SetStages(int32_t effects, int32_t motion, int32_t chroma, int32_t callbacks) override;
  STDMETHODIMP SetFrameCallbackRGB24(FrameCallback callback) override;
  STDMETHODIMP SetFrameCallbackRGB32(FrameCallback callback) override;
  STDMETHODIMP SetCallbackContext(void* context) override;
  STDMETHODIMP SetCallbackId(int32_t id) override;
  STDMETHODIMP SetCallbackFlip(int32_t flip) override;

  // IZQChromaKey
  STDMETHODIMP SetKeyThresholds(int32_t first, int32_t second) override;
  STDMETHODIMP SetKeyColor(int32_t channel) override;
  STDMETHODIMP SetBackgroundImage(BSTR fileName) override;

 private:
  explicit CLumaveilFilter(IUnknown* outer);

  // settings.cpp
  template <class T>
  HRESULT Store(T& setting, T value);
  template <class Change>
  HRESULT Edit(Change change);
  HRESULT SetGridExtent(int32_t& extent, int32_t value);

  // pipeline.cpp
  template <class T>
  T Snapshot(const T& settings);
  void WaitWhileBusy() const;
  void CarryTimes(IMediaSample* in, IMediaSample* out);
  void ProcessFrame(uint8_t* sample, const uint8_t* original, const SampleLayout& layout);
  void SetFrameSize(PxSize size);
  void RunStage(const int32_t& enabled, void (CLumaveilFilter::*stage)(Frame), Frame frame);
  void ApplyEffects(Frame frame);
  void ApplyChromaKey(Frame frame);
  void DetectMotion(Frame frame);
  void RunFrameCallbacks(Frame frame);
  void DrawTextOverlay(int32_t id, Frame frame, const TextSettings& settings) override;
  void DrawPictureOverlay(Frame frame, const EffectRecord& record) override;

  GdiplusSession gdiplus;  // First, so that it ends last.

  // Guards the members down to frameHeight. It is never held during a callback, which may therefore call any
  // configuration method, and no other lock of ours is taken while it is held.
  CCritSec settingsLock;
  std::atomic<int32_t> settingsBusy = 0;  // The editing calls under way, one inside the other.

  int32_t stageEffects = 0;
  int32_t stageMotion = 0;
  int32_t stageChroma = 0;
  int32_t stageCallbacks = 0;
  CallbackSettings callbackSettings;
  MotionSettings motionSettings;
  EffectList effectList;
  TextCache textCache;
  PictureCache pictureCache;

  int32_t keyChannel = KEY_CHANNEL_GREEN;
  int32_t keyThreshold1 = 110;  // Nothing reads the two thresholds.
  int32_t keyThreshold2 = 70;
  KeyBackground keyBackground;

  int32_t frameWidth = 0;
  int32_t frameHeight = 0;

  // The streaming thread's own.
  SampleTimes times;
  StreamBuffers buffers;
  MotionDetector motionDetector;
  int32_t frameCounter = 0;
};

}  // namespace lumaveil

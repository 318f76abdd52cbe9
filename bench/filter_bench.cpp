// The per-pixel effects and motion detection on a 1920 x 1080 frame.
#include "pixels/effect_stage.h"
#include "pixels/motion_detector.h"
#include "support/comparison.h"

namespace lumaveil {
namespace {

using namespace px::bench;

// In copies of the frame. The DLL's table allows 30 for most of the same effects, 10 of them for
// the pipeline around them.
constexpr double kTarget = 20;

const Picture picture(kFullHd, kPixelBytes);
// Points into `picture`, so it must be defined after it. All the rows work on these same pixels.
const Frame frame{picture.data(), kFullHd.width, kFullHd.height};

// `ApplyEffect` has to be given a painter, but no row here draws text or a picture, so empty
// bodies will do.
struct NoOverlays final : OverlayPainter {
  void DrawTextOverlay(int32_t, Frame, const TextSettings&) override {}
  void DrawPictureOverlay(Frame, const EffectRecord&) override {}
};

// Each run starts from what the last one left, which is fair because no effect branches on a pixel's value.
Comparison Effect(const std::string& name, EffectType type, std::optional<double> target = kTarget) {
  EffectRecord record{};
  record.type = type;
  record.stopTime = 1000;
  record.amount = record.lowThreshold = 100;
  record.highThreshold = 200;
  record.mosaicSize = 2;
  record.splitDivisor = 20;
  record.waveAmplitude = 10;
  record.wavePeriod = 63;
  record.zoomX = record.zoomY = 2;
  record.panStart = record.panEnd = {100, 100, 1600, 900};
  const auto run = [record] {
    // One set of buffers for all the effect rows, since they share this lambda. Only the very
    // first run admits the frame; later runs find `workImage` set and spend no time on it.
    static StreamBuffers buffers;
    if (!buffers.workImage) buffers.Admit(frame);
    NoOverlays overlays;
    ApplyEffect(record, {frame, {}, buffers, overlays});
  };
  return {{"effect: " + name, run}, frame_memcpy(), target};
}

Comparison Motion(const std::string& name, MotionSettings settings) {
  settings.motionCallback = [](void*, uint8_t*, int32_t, int32_t) {};
  const auto run = [settings] {
    // Static, so that what the detector keeps lasts from run to run; the three motion rows share
    // it.
    static MotionDetector detector;
    detector.DetectMotion(frame, settings);
  };
  return {{"motion: " + name, run}, frame_memcpy(), kTarget};
}

// The grey row can pass `{}` because grey is the default, which is why the one-channel row has to
// set `diffGrey` to 0. Wave has a target of its own, 100 copies as in the DLL's table, and zoom
// and pan have none.
const Comparisons kRows{
    Effect("keep one channel", EFFECT_KEEP_RED),
    Effect("threshold", EFFECT_THRESHOLD_GREEN),
    Effect("invert", EFFECT_INVERT),
    Effect("darkness", EFFECT_DARKNESS),
    Effect("lightness", EFFECT_LIGHTNESS),
    Effect("fade", EFFECT_FADE_IN),
    Effect("channel shift", EFFECT_CHANNEL_SHIFT),
    Effect("contrast", EFFECT_CONTRAST),
    Effect("saturation", EFFECT_SATURATION),
    Effect("solarize", EFFECT_SOLARIZE),
    Effect("posterize", EFFECT_POSTERIZE),
    Effect("grey", EFFECT_GRAYSCALE),
    Effect("blur", EFFECT_BLUR),
    Effect("flip vertical", EFFECT_FLIP_VERTICAL),
    Effect("flip horizontal", EFFECT_FLIP_HORIZONTAL),
    Effect("mirror top half", EFFECT_MIRROR_TOP_HALF),
    Effect("mirror left half", EFFECT_MIRROR_LEFT_HALF),
    Effect("mosaic", EFFECT_MOSAIC),
    Effect("column split", EFFECT_COLUMN_SPLIT),
    Effect("wave", EFFECT_WAVE, 100),
    Effect("zoom", EFFECT_ZOOM, std::nullopt),
    Effect("pan", EFFECT_PAN, std::nullopt),
    Motion("grey", {}),
    Motion("one channel", {.diffRed = 1, .diffGrey = 0}),
    Motion("drop and highlight", {.highlightEnabled = 1, .dropMovingFrames = 1, .motionThreshold = -1}),
};

}  // namespace
}  // namespace lumaveil

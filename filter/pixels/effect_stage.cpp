/*
 * Selects the effect records that apply to a sample and runs each on the frame in place.
 * ApplyEffects walks the slots in order and filters them, with IsDue comparing the time window in
 * 100 ns units; ApplyEffect then dispatches on the record's type. Each effect sees the pixels that
 * the earlier ones left, so slot order affects the picture.
 */
#include "pixels/effect_stage.h"

#include "pixels/color_effects.h"
#include "pixels/spatial_effects.h"
#include "pixels/video_effects.h"
#include "pixels/zoom_effects.h"

namespace lumaveil {
namespace {

constexpr int64_t kUnitsPerSecond = 10'000'000;
constexpr int64_t kMillisecondsPerSecond = 1000;

// By way of seconds in double. That is not exact (43 ms gives 429,999), and hosts may rely on the edges.
int64_t ToSampleUnits(int64_t milliseconds) {
  // 2^63 is exact in double, while INT64_MAX would round up to it. Values at or beyond the limits
  // are saturated, because converting a double that is out of range is undefined.
  constexpr double kLimit = 0x1p63;
  const double units = static_cast<double>(milliseconds) / kMillisecondsPerSecond * kUnitsPerSecond;
  if (units >= kLimit) return INT64_MAX;
  return units <= -kLimit ? INT64_MIN : static_cast<int64_t>(units);
}

// The whole sample must lie inside the window, edges included. A window of 1000 to 2000 ms spans
// 10,000,000 to 20,000,000 units, so a sample from 19,900,000 to 20,300,000 is not due. Only two
// zeros together mean no limit; a stop of 0 with another start is taken as time 0.
bool IsDue(const EffectRecord& record, SampleTimes times) {
  if (record.startTime == 0 && record.stopTime == 0) return true;
  return ToSampleUnits(record.startTime) <= times.sampleStart &&
         ToSampleUnits(record.stopTime) >= times.sampleStop;
}

}  // namespace

void ApplyEffect(const EffectRecord& record, const EffectContext& context) {
  const Frame frame = context.frame;
  StreamBuffers& buffers = context.buffers;
  const AlignedImage& workImage = buffers.workImage;
  const int32_t low = record.lowThreshold, high = record.highThreshold;

  // The effects that change over time count milliseconds in 32 bits.
  const auto start = static_cast<int32_t>(record.startTime), stop = static_cast<int32_t>(record.stopTime);
  // One millisecond is 10,000 units, so a sample start of 12,345,678 becomes 1234. The division
  // comes before the narrowing: the result then wraps just as `start` and `stop` do, and wrapping
  // differences between them stay right.
  const auto now =
      static_cast<int32_t>(context.times.sampleStart / (kUnitsPerSecond / kMillisecondsPerSecond));

  switch (record.type) {
    case EFFECT_TEXT: return context.overlays.DrawTextOverlay(record.id, frame, record.textSettings);
    case EFFECT_PICTURE: return context.overlays.DrawPictureOverlay(frame, record);
    case EFFECT_KEEP_BLUE: return KeepBlue(frame);
    case EFFECT_KEEP_GREEN: return KeepGreen(frame);
    case EFFECT_KEEP_RED: return KeepRed(frame);
    case EFFECT_THRESHOLD_BLUE: return ThresholdBlue(frame, low, high);
    case EFFECT_THRESHOLD_GREEN: return ThresholdGreen(frame, low, high);
    case EFFECT_THRESHOLD_RED: return ThresholdRed(frame, low, high);
    case EFFECT_THRESHOLD_BLUE_ONLY: return ThresholdBlueOnly(frame, low, high);
    case EFFECT_THRESHOLD_GREEN_ONLY: return ThresholdGreenOnly(frame, low, high);
    case EFFECT_THRESHOLD_RED_ONLY: return ThresholdRedOnly(frame, low, high);
    case EFFECT_CHANNEL_SHIFT:
    case EFFECT_CHANNEL_SHIFT_2: return ApplyChannelShift(frame, record.amount);
    case EFFECT_CONTRAST: return ApplyContrast(frame, record.amount);
    case EFFECT_DARKNESS: return ApplyDarkness(frame, record.amount);
    case EFFECT_LIGHTNESS: return ApplyLightness(frame, record.amount);
    case EFFECT_SATURATION: return ApplySaturation(frame, record.amount);
    case EFFECT_POSTERIZE: return ApplyPosterize(frame, record.amount);
    case EFFECT_SOLARIZE: return ApplySolarize(frame, record.amount);
    case EFFECT_INVERT: return InvertColors(frame);
    // The work image holds the grey plane between two conversions; if it is empty, the frame stays
    // as it is.
    case EFFECT_GRAYSCALE: return ApplyGrayscale(frame, workImage);
    case EFFECT_FADE_IN:
    // Both fades share one call, and the flag chooses whether darkness falls or rises with time.
    case EFFECT_FADE_OUT: return ApplyFade(frame, start, stop, now, record.type == EFFECT_FADE_IN);
    case EFFECT_BLUR: return ApplyHorizontalBlur(frame);
    case EFFECT_FLIP_VERTICAL: return Flip(frame, PX_MIRROR_ROWS);
    case EFFECT_FLIP_HORIZONTAL: return Flip(frame, PX_MIRROR_COLUMNS);
    case EFFECT_MIRROR_TOP_HALF: return MirrorTopHalf(frame);
    case EFFECT_MIRROR_LEFT_HALF: return MirrorLeftHalf(frame);
    case EFFECT_MOSAIC: return ApplyMosaic(frame, record.mosaicSize);
    case EFFECT_COLUMN_SPLIT: return ApplyColumnSplit(frame, record.splitDivisor);
    case EFFECT_WAVE:
      return ApplyWave(frame, workImage, buffers.workColumns.get(), record.waveAmplitude, record.wavePeriod);
    case EFFECT_ZOOM:
      return ApplyZoom(frame, workImage, record.zoomX, record.zoomY, record.shiftX, record.shiftY);
    case EFFECT_PAN: return ApplyPan(frame, workImage, record.panStart, record.panEnd, start, stop, now);
    case EFFECT_DENOISE_MOTION_BLOCKS: return ApplyMotionBlockDenoise(frame, buffers);
    case EFFECT_DENOISE_TEMPORAL_MEAN:
      // The casts keep only the low byte of each setting, so 256 acts as 0.
      return ApplyTemporalMeanDenoise(frame, buffers, static_cast<uint8_t>(record.denoiseThreshold),
                                      static_cast<uint8_t>(record.denoiseMode));
    case EFFECT_DENOISE_EDGE_BLOCKS: return ApplyEdgeBlockDenoise(frame, buffers);
    case EFFECT_DEINTERLACE_MOTION: return ApplyMotionDeinterlace(frame, buffers, record.deinterlaceParams);
    case EFFECT_DEINTERLACE_VBLEND: return ApplyVerticalBlend(frame, workImage, record.blendWeight);
    case EFFECT_DEINTERLACE_7ROW:
      // Only the low 16 bits count here, so 65,536 acts as 0.
      return ApplyDeinterlace(frame, workImage, static_cast<uint16_t>(record.deinterlaceThreshold));
    case EFFECT_SCATTER:  // Accepted, and changes nothing.
    // An unknown type also leaves the frame alone, yet ApplyEffects counts its record as applied.
    default: return;
  }
}

void ApplyEffects(std::span<const EffectRecord> effectSlots, int32_t effectCount,
                  const EffectContext& context) {
  // Counts the records that were run, not the slots visited. With an effectCount of 2 and the
  // slots disabled, A, B, C, both A and B run and C does not. A count of 0 or less runs nothing.
  int32_t applied = 0;
  for (const EffectRecord& record : effectSlots) {
    if (applied >= effectCount) return;
    // A negative id marks a free slot, whatever its other fields hold.
    if (record.id < 0 || !record.enabled || !IsDue(record, context.times)) continue;
    ApplyEffect(record, context);
    ++applied;
  }
}

}  // namespace lumaveil

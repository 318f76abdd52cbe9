// The effect stage: which records apply to a frame, and which effect each one names.
#pragma once

#include <span>

#include "lumaveil.h"
#include "pixels/stream_buffers.h"

namespace lumaveil {

// The two effects that need the platform to draw.
class OverlayPainter {
 public:
  virtual void DrawTextOverlay(int32_t id, Frame frame, const TextSettings& settings) = 0;
  virtual void DrawPictureOverlay(Frame frame, const EffectRecord& record) = 0;

 protected:
  ~OverlayPainter() = default;
};

struct EffectContext {
  Frame frame;
  SampleTimes times;
  StreamBuffers& buffers;  // They have admitted the frame.
  OverlayPainter& overlays;
};

// Runs the record's effect, whether or not it is enabled or due.
void ApplyEffect(const EffectRecord& record, const EffectContext& context);

// Runs the occupied, enabled slots whose time window holds the sample: in order, and at most `effectCount`.
void ApplyEffects(std::span<const EffectRecord> effectSlots, int32_t effectCount,
                  const EffectContext& context);

}  // namespace lumaveil

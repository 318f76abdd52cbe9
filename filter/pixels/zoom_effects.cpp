#include "pixels/zoom_effects.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumaveil {
namespace {

void CopyFrame(Frame from, Frame to) {
  px_copy_u8c3(from.pixels, from.Step(), to.pixels, to.Step(), from.Size());
}

void FillFrameWith(PxRect view, Frame frame, const AlignedImage& workImage) {
  if (!workImage || view.width <= 0 || view.height <= 0) return;
  const Frame work{workImage.Pixels(), frame.width, frame.height};

  // The resize clips the view to the frame, and then writes only a part of its destination.
  if (view.x > frame.width - view.width || view.y > frame.height - view.height) CopyFrame(frame, work);

  const double xFactor = static_cast<double>(frame.width) / view.width;
  const double yFactor = static_cast<double>(frame.height) / view.height;
  const PxStatus status = px_resize_u8c3(frame.pixels, frame.Size(), frame.Step(), view, work.pixels,
                                         work.Step(), work.Size(), xFactor, yFactor, PX_INTERP_CUBIC);
  if (status == PX_OK) CopyFrame(work, frame);
}

struct Span {
  int32_t first;
  int32_t length;
};

std::optional<Span> ZoomedSpan(int32_t extent, double zoom, int32_t shift) {
  if (!(zoom > 0)) return std::nullopt;  // Also a NaN.
  const double quotient = std::trunc(extent / zoom);
  if (quotient < 1 || quotient > extent) return std::nullopt;
  const auto length = static_cast<int32_t>(quotient);
  const int64_t slack = extent - length;
  return Span{static_cast<int32_t>(std::clamp<int64_t>(slack / 2 + shift, 0, slack)), length};
}

// The value after `elapsed` of `duration`, unless it is too large. Only the change is truncated.
std::optional<int32_t> Between(double from, double to, double elapsed, double duration) {
  const double value = from + std::trunc(elapsed * ((to - from) / duration));
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

void ApplyZoom(Frame frame, const AlignedImage& workImage, double zoomX, double zoomY, int32_t shiftX,
               int32_t shiftY) {
  if (zoomX == 1 && zoomY == 1) return;
  const auto columns = ZoomedSpan(frame.width, zoomX, shiftX), rows = ZoomedSpan(frame.height, zoomY, shiftY);
  if (!columns || !rows) return;
  FillFrameWith({columns->first, rows->first, columns->length, rows->length}, frame, workImage);
}

void ApplyPan(Frame frame, const AlignedImage& workImage, EffectRect panStart, EffectRect panEnd,
              int32_t start, int32_t stop, int32_t now) {
  if (stop == start) return;
  const double elapsed = WrappingDifference(now, start), duration = WrappingDifference(stop, start);
  const auto current = [&](int32_t EffectRect::*field) {
    return Between(panStart.*field, panEnd.*field, elapsed, duration);
  };
  const auto x = current(&EffectRect::x), width = current(&EffectRect::width);
  const auto y = current(&EffectRect::y), height = current(&EffectRect::height);
  if (x && y && width && height) FillFrameWith({*x, *y, *width, *height}, frame, workImage);
}

}  // namespace lumaveil

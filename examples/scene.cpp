#include "scene.h"

#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "clock_lettering.h"

namespace {

// The scene is laid out for this frame, and its times are set for a frame shown at one second.
constexpr SIZE kLayoutFrame = {854, 480};
constexpr int64_t kUnitsPerMillisecond = 10'000;
constexpr int64_t kTimesSetFor = 1000 * kUnitsPerMillisecond;

// The filter copies its strings, so they need to live only until the call returns.
auto MakeString(const wchar_t* text) {
  return std::unique_ptr<OLECHAR, decltype(&SysFreeString)>(SysAllocString(text), SysFreeString);
}

TextSettings WhiteText(BSTR fontName, int32_t fontSize, int32_t x, int32_t y) {
  TextSettings text = {};
  text.fontName = fontName;
  text.fontSize = fontSize;
  text.textX = x;
  text.textY = y;
  text.textColor = 0xFFFFFF;
  text.textHint = 4;  // Antialiased.
  return text;
}

}  // namespace

void AddEffects(IZQEffects45* effects, SIZE frame, int64_t shownAt, const wchar_t* logoFile) {
  auto add = [&, id = 0](EffectType type, auto describe) mutable {
    EffectRecord record = {};
    record.type = type;
    record.id = id++;
    record.enabled = 1;
    describe(record);
    effects->AddEffect(&record);
  };
  const auto font = MakeString(L"Liberation Sans"), title = MakeString(L"Zelquora Lumaveil");
  const auto logo = MakeString(logoFile);

  // Lengths in proportion to the frame, as large as lets the whole layout fit.
  const double factor = std::min(static_cast<double>(frame.cx) / kLayoutFrame.cx,
                                 static_cast<double>(frame.cy) / kLayoutFrame.cy);
  const auto scale = [factor](int32_t length) {
    return std::max(1, static_cast<int32_t>(std::lround(length * factor)));
  };

  // An effect applies only to samples wholly within its times, so the fade has ended before the shown frame,
  // and the pan ends no sooner than that frame does. A clip of one frame has no time for either.
  const int64_t sceneTime = std::min(shownAt, kTimesSetFor);
  const int64_t fadeStop = sceneTime / 2 / kUnitsPerMillisecond;
  const int64_t panStop = (2 * sceneTime + kUnitsPerMillisecond - 1) / kUnitsPerMillisecond;

  add(EFFECT_ZOOM, [](EffectRecord& record) { record.zoomX = record.zoomY = 1.05; });
  if (fadeStop > 0) {
    add(EFFECT_PAN, [&](EffectRecord& record) {
      record.stopTime = panStop;
      record.panStart = {0, 0, frame.cx, frame.cy};
      record.panEnd = {frame.cx / 5, frame.cy / 10, frame.cx * 4 / 5, frame.cy * 4 / 5};
    });
  }
  add(EFFECT_SATURATION, [](EffectRecord& record) { record.amount = 150; });
  add(EFFECT_CONTRAST, [](EffectRecord& record) { record.amount = 30; });
  if (fadeStop > 0) add(EFFECT_FADE_IN, [&](EffectRecord& record) { record.stopTime = fadeStop; });
  add(EFFECT_PICTURE, [&](EffectRecord& record) {
    record.fileName = logo.get();
    record.placementMode = PLACEMENT_OWN_SIZE;
    record.pictureX = scale(24);
    record.pictureY = scale(16);
  });
  add(EFFECT_TEXT, [&](EffectRecord& record) {
    TextSettings& text = record.textSettings = WhiteText(font.get(), scale(48), scale(104), scale(24));
    text.text = title.get();
    text.bold = 1;
    text.backgroundTransparent = 1;
    text.textEffect = TEXT_EFFECT_SHADOW;
    text.effectSize2 = scale(3);
  });
  // The box follows the font as it was rounded, with room for the longest English date in glyphs whose widths
  // are rounded up to whole pixels, as they are at small sizes; and more where the user's language needs it.
  const int32_t clockSize = scale(24);
  const ClockLettering clock = ChooseClockLettering(clockSize, {clockSize * 32 / 3 + 8, clockSize * 5 / 4});
  const auto clockFont = MakeString(clock.fontName.c_str()), clockFormat = MakeString(clock.format.c_str());
  add(EFFECT_TEXT, [&](EffectRecord& record) {
    TextSettings& text = record.textSettings =
        WhiteText(clockFont.get(), clockSize, scale(24), frame.cy - scale(52));
    text.dateTimeMode = 1;
    text.dateTimeFormat = clockFormat.get();
    text.boxWidth = clock.box.cx;
    text.boxHeight = clock.box.cy;
  });
}

void ReplaceGreenScreen(IZQChromaKey* chromaKey, const wchar_t* backgroundFile) {
  chromaKey->SetKeyColor(KEY_CHANNEL_GREEN);
  chromaKey->SetBackgroundImage(MakeString(backgroundFile).get());
}

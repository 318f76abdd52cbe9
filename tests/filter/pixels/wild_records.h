// Effect records with anything at all in their numeric fields.
#pragma once

#include <limits>

#include "lumaveil.h"
#include "support/image.h"

namespace lumaveil::test {

inline constexpr int32_t kEffectTypeCount = EFFECT_FADE_OUT + 1;

// Mostly values that let an effect get to work, so that the extreme ones among them are reached.
inline int32_t WildInt(px::test::Random& random) {
  const int32_t extreme = random.one_of<int32_t>(
      {INT32_MIN, INT32_MIN + 1, -65536, -1, 255, 256, 259, 65536, 1 << 30, INT32_MAX});
  return random.one_of({0, random.between(0, 3), random.between(0, 8), random.between(1, 40),
                        random.between(-300, 300), extreme, extreme, random.sample<int32_t>()});
}

inline double WildDouble(px::test::Random& random) {
  using Limits = std::numeric_limits<double>;
  const double extreme = random.one_of({0.0, Limits::denorm_min(), 1e-9, 1.0, 3e9, 1e19, Limits::max(),
                                        Limits::infinity(), Limits::quiet_NaN()});
  return random.one_of({random.between(10, 50) / 10.0, random.between(10, 50) / 10.0, random.sample<double>(),
                        extreme, -extreme});
}

// Enabled, mostly within its time at the start of a stream, and without strings.
inline EffectRecord WildRecord(int32_t type, int32_t id, px::test::Random& random) {
  EffectRecord record;
  for (size_t at = 0; at < sizeof record; at += sizeof(int32_t)) {
    px::store(reinterpret_cast<char*>(&record) + at, WildInt(random));
  }
  for (double* field : {&record.waveAmplitude, &record.deinterlaceParams.weight1,
                        &record.deinterlaceParams.weight2, &record.zoomX, &record.zoomY}) {
    *field = WildDouble(random);
  }
  TextSettings& text = record.textSettings;
  record.fileName = text.text = text.fontName = text.dateTimeFormat = nullptr;
  record.type = type;
  record.id = id;
  record.enabled = 1;
  record.startTime = random.one_of<int64_t>({0, 0, -1000, INT32_MIN, INT64_MIN, WildInt(random)});
  record.stopTime = random.one_of<int64_t>({0, 100'000, 100'000, INT32_MAX, INT64_MAX, WildInt(random)});
  return record;
}

}  // namespace lumaveil::test

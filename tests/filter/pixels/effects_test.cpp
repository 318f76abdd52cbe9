// Each effect, reached through its type code, against a plain statement of what it should give.
#include <algorithm>

#include "filter/pixels/test_frame.h"
#include "filter/pixels/video_clips.h"
#include "filter/pixels/wild_records.h"
#include "pixels/effect_stage.h"
#include "support/allocations.h"
#include "support/levels.h"

namespace lumaveil::test {
namespace {

// Notes the ids that it is asked to draw; a picture's as a negative number.
struct OverlayLog final : OverlayPainter {
  void DrawTextOverlay(int32_t id, Frame, const TextSettings&) override { drawn.push_back(id); }
  // A picture with id 0 would be logged like a text with id 0, so a test that tells them apart
  // needs a nonzero picture id.
  void DrawPictureOverlay(Frame, const EffectRecord& record) override { drawn.push_back(-record.id); }

  std::vector<int> drawn;
};

// Every integer parameter but the upper threshold is `value`.
EffectRecord Record(int32_t type, int32_t value = 0) {
  EffectRecord record{};
  record.type = type;
  record.enabled = 1;
  // The tests need not know which field a type reads, since these all hold the same number.
  record.amount = record.lowThreshold = record.mosaicSize = record.splitDivisor = record.wavePeriod = value;
  // Only the low byte, 200, may count as the upper threshold; Site::Passed relies on that.
  record.highThreshold = 0x100 + 200;
  record.waveAmplitude = 2.5;
  return record;
}

void Apply(const EffectRecord& record, Frame frame, SampleTimes times = {}) {
  StreamBuffers buffers;
  // The frame has to be admitted before the effect runs, because that is when the buffers get the
  // work image some effects depend on. Starting from fresh buffers keeps earlier calls from
  // influencing this one.
  buffers.Admit(frame);
  OverlayLog overlays;
  ApplyEffect(record, {frame, times, buffers, overlays});
}

Bytes Applied(const EffectRecord& record, const Bytes& row, SampleTimes times = {}) {
  // The row becomes a frame one pixel high, so its length must be a multiple of kPixelBytes.
  const TestFrame frame({static_cast<int32_t>(row.size()) / kPixelBytes, 1}, row);
  Apply(record, frame, times);
  return frame.samples();
}

// One byte of the frame before the effect, and what lies around it.
struct Site {
  int64_t At(int64_t column, int64_t row) const { return before.at(column * kPixelBytes + channel, row); }
  // This is the plain average that the saturation and solarize rules use, rounded down; the
  // grayscale effect has a weighted sum instead.
  int64_t Grey() const {
    return (before.at(3 * x, y) + before.at(3 * x + 1, y) + before.at(3 * x + 2, y)) / 3;
  }
  int64_t Only(Channel kept, int64_t result) const { return channel == kept ? result : 0; }
  int64_t In(Channel changed, int64_t result) const { return channel == changed ? result : c; }
  // Both thresholds are exclusive and the lower one is cut to its low byte. A parameter of 700
  // acts as 188, so 189 to 199 pass, while -300 acts as 212 and lets nothing through.
  int64_t Passed() const { return (value & 255) < c && c < 200 ? 255 : 0; }

  const TestFrame& before;
  int x, y, channel;
  int64_t value;
  // Its initialiser calls At, which reads before and channel, so this member must stay declared
  // after them.
  int64_t c = At(x, y);
  int width = before.size().width, height = before.size().height;
};

int64_t Limit(int64_t value) { return std::clamp<int64_t>(value, 0, 255); }

int64_t Contrast(Site s) {
  // At 259 the divisor below would be zero, so 258 stands in. That makes the factor about 521,
  // which drives every sample but 128 to 0 or 255.
  const double amount = s.value == 259 ? 258 : s.value;
  return Limit(static_cast<int64_t>((s.c - 128) * ((amount + 255) * 259 / ((259 - amount) * 255)) + 128));
}

int64_t ColumnSplit(Site s) {
  // Even columns read from below and odd columns from above. With height 8 and a parameter of 3
  // the shift is 2: row 5 of column 0 takes row 7, while row 6 would need row 8 and keeps its own
  // sample. A parameter larger than the height gives shift 0 and changes nothing.
  const int64_t shift = s.value > 0 ? s.height / s.value : 0;
  const int64_t row = s.x % 2 == 0 ? s.y + shift : s.y - shift;
  return row >= 0 && row < s.height ? s.At(s.x, row) : s.c;
}

// Each rule computes one expected sample from the untouched frame, so effects that work in place
// are held to results free of their own earlier writes. The arithmetic is 64-bit so that products
// with INT32_MAX cannot overflow. Some results are easy to break: channel shift halves towards
// zero and wraps, so 0 with parameter 5 gives 254; posterize with a step above 255 gives 0; blur
// leaves the last two columns alone; a negative solarize parameter inverts everything, while 0
// inverts nothing.
const std::pair<int32_t, int64_t (*)(Site)> kRules[] = {
    {EFFECT_KEEP_BLUE, [](Site s) { return s.Only(kBlue, s.c); }},
    {EFFECT_KEEP_GREEN, [](Site s) { return s.Only(kGreen, s.c); }},
    {EFFECT_KEEP_RED, [](Site s) { return s.Only(kRed, s.c); }},
    {EFFECT_THRESHOLD_BLUE, [](Site s) { return s.In(kBlue, s.Passed()); }},
    {EFFECT_THRESHOLD_GREEN, [](Site s) { return s.In(kGreen, s.Passed()); }},
    {EFFECT_THRESHOLD_RED, [](Site s) { return s.In(kRed, s.Passed()); }},
    {EFFECT_THRESHOLD_BLUE_ONLY, [](Site s) { return s.Only(kBlue, s.Passed()); }},
    {EFFECT_THRESHOLD_GREEN_ONLY, [](Site s) { return s.Only(kGreen, s.Passed()); }},
    {EFFECT_THRESHOLD_RED_ONLY, [](Site s) { return s.Only(kRed, s.Passed()); }},
    {EFFECT_INVERT, [](Site s) { return Limit(256 - s.c); }},
    {EFFECT_DARKNESS, [](Site s) { return s.c - s.c * Limit(s.value) / 255; }},
    {EFFECT_LIGHTNESS, [](Site s) { return s.c + (255 - s.c) * Limit(s.value) / 255; }},
    {EFFECT_CHANNEL_SHIFT, [](Site s) { return (s.c - s.value / 2) & 255; }},
    {EFFECT_CHANNEL_SHIFT_2, [](Site s) { return (s.c - s.value / 2) & 255; }},
    {EFFECT_CONTRAST, Contrast},
    {EFFECT_SATURATION, [](Site s) { return Limit(s.Grey() + (s.c - s.Grey()) * s.value / 255); }},
    {EFFECT_SOLARIZE, [](Site s) { return s.value != 0 && s.Grey() > s.value ? 255 - s.c : s.c; }},
    {EFFECT_POSTERIZE, [](Site s) { return s.value != 0 ? s.c - s.c % s.value : s.c; }},
    {EFFECT_BLUR, [](Site s) { return s.x + 2 < s.width ? (s.c + s.At(s.x + 2, s.y)) / 2 : s.c; }},
    {EFFECT_FLIP_VERTICAL, [](Site s) { return s.At(s.x, s.height - 1 - s.y); }},
    {EFFECT_FLIP_HORIZONTAL, [](Site s) { return s.At(s.width - 1 - s.x, s.y); }},
    {EFFECT_MIRROR_TOP_HALF, [](Site s) { return s.At(s.x, std::min(s.y, s.height - 1 - s.y)); }},
    {EFFECT_MIRROR_LEFT_HALF, [](Site s) { return s.At(std::min(s.x, s.width - 1 - s.x), s.y); }},
    {EFFECT_MOSAIC,
     [](Site s) { return s.value > 1 ? s.At(s.x - s.x % s.value, s.y - s.y % s.value) : s.c; }},
    {EFFECT_COLUMN_SPLIT, ColumnSplit},
    {EFFECT_SCATTER, [](Site s) { return s.c; }},
    {40, [](Site s) { return s.c; }},
    {-1, [](Site s) { return s.c; }},
};

constexpr PxSize kSizes[] = {{1, 1}, {2, 3}, {53, 8}};
// Zero tests the divisors, 259 the contrast formula's pole, 254 to 256 the edge of a byte, and the
// two extremes overflow in negation or multiplication.
constexpr int32_t kValues[] = {INT32_MIN, -300, -7,  -1,  0,   1,   2,   3,
                               5,         100,  254, 255, 256, 259, 700, INT32_MAX};

TEST(Effects, EachGivesWhatItsRuleSaysForAnyParameter) {
  Random random;
  px::test::for_each_level([&] {
    for (const PxSize size : kSizes) {
      const TestFrame before(size, random);
      TestFrame frame(size, random);
      for (const auto& [type, rule] : kRules) {
        for (const int32_t value : kValues) {
          // The effect writes into this shared frame, so it must be restored before every case or
          // the rule would be judged against the previous result.
          frame.copy_from(before);
          Apply(Record(type, value), frame);
          ASSERT_TRUE(frame.matches([&](int i, int y) {
            return rule({before, i / 3, y, i % 3, value});
          })) << "type "
              << type << ", parameter " << value;
        }
      }
    }
  });
}

TEST(Effects, WorkedExamples) {
  // Inversion subtracts from 256, not 255, so 128 maps to itself and both 0 and 1 end at 255.
  EXPECT_EQ(Applied(Record(EFFECT_INVERT), {0, 1, 2, 128, 254, 255}), (Bytes{255, 255, 254, 128, 2, 1}));
  // The factor is 355 * 259 / (159 * 255), about 2.268, so 100 becomes 128 - 63.5 = 64.5, cut to
  // 64, and 60 falls below zero.
  EXPECT_EQ(Applied(Record(EFFECT_CONTRAST, 100), {60, 100, 150}), (Bytes{0, 64, 177}));
  EXPECT_EQ(Applied(Record(EFFECT_CONTRAST, 259), {127, 128, 129}), (Bytes{0, 128, 255}));
  // The average is 100 and 510 doubles the distance from it, giving -80, 100 and 280 before
  // clamping.
  EXPECT_EQ(Applied(Record(EFFECT_SATURATION, 510), {10, 100, 190}), (Bytes{0, 100, 255}));
  EXPECT_EQ(Applied(Record(EFFECT_THRESHOLD_RED_ONLY, 198), {9, 9, 198, 9, 9, 199, 9, 9, 200}),
            (Bytes{0, 0, 0, 0, 0, 255, 0, 0, 0}));
}

TEST(Effects, GreyWeighsBlueLeastAndGreenMost) {
  Random random;
  const TestFrame frame({37, 3}, random);
  const Bytes before = frame.samples();
  Apply(Record(EFFECT_GRAYSCALE), frame);
  const auto luma = [&](int i, int y) {
    const uint8_t* const pixel = &before[y * frame.row_samples() + i / 3 * 3];
    return 0.114 * pixel[0] + 0.587 * pixel[1] + 0.299 * pixel[2];
  };
  EXPECT_TRUE(frame.matches(luma, 1));
  // Matching the weighted sum is not enough; the three samples of a pixel must also agree with one
  // another.
  EXPECT_TRUE(frame.matches([&](int i, int y) { return frame.at(i / 3 * 3, y); }));
}

Bytes Waved(const TestFrame& source, double amplitude, int32_t period) {
  const auto [width, height] = source.size();
  // Halves round down and negative positions are reflected to positive ones: 2.5 gives 2 and -3.2
  // gives 3. At amplitude 2.5 the pixel at 0, 0 therefore lands at 2, 2.
  const auto halfDown = [](double position) { return std::ceil(std::abs(position) - 0.5); };
  // Starting from a copy leaves the old sample wherever no pixel lands. Reading from source keeps
  // moved pixels from moving again, and where two land on one spot the later in row order wins.
  Bytes result = source.samples();
  for (int y = 0; y < height && period != 0; ++y) {
    for (int x = 0; x < width; ++x) {
      const double cy = amplitude * std::cos(y % period / amplitude);
      const double sx = amplitude * std::sin(x % period / amplitude);
      const double column = halfDown(x - sx + cy), row = halfDown(y + cy - sx);
      // Written as a negated test so that NaN is skipped too, which amplitude 1e-320 produces
      // through the cosine of infinity. It must precede the cast to int, which is undefined for
      // values like 1e300.
      if (!(column < width && row < height)) continue;
      std::copy_n(source.row(y) + 3 * x, 3, &result[3 * static_cast<int>(row * width + column)]);
    }
  }
  return result;
}

TEST(Effects, WaveMovesPixelsForwardAndLeavesTheGapsAsTheyWere) {
  Random random;
  for (const double amplitude : {2.5, 0.5, -4.0, 30.0, 0.0, 1e-320, 1e300, HUGE_VAL, std::nan("")}) {
    for (const int32_t period : {0, 1, -1, 9, INT32_MIN}) {
      const TestFrame frame({21, 13}, random);
      // Zero, infinite and NaN amplitudes must leave the frame as it was, as must a period of 0.
      const bool usable = amplitude != 0 && std::isfinite(amplitude);
      const Bytes expected = usable ? Waved(frame, amplitude, period) : frame.samples();
      EffectRecord record = Record(EFFECT_WAVE, period);
      record.waveAmplitude = amplitude;
      Apply(record, frame);
      EXPECT_EQ(frame.samples(), expected) << amplitude << ", " << period;
    }
  }
}

TEST(Effects, FadesFollowTheSampleTime) {
  const struct {
    int64_t start, stop, now;
    uint8_t in, out;
  } kCases[] = {
      {1000, 2000, 1000, 0, 255},
      {1000, 2000, 1250, 64, 192},
      {1000, 2000, 2000, 255, 0},
      {0, 0, 500, 255, 255},
      {0, 1, INT32_MAX, 255, 0},                                    // A level far beyond any integer.
      {INT32_MAX - 9, INT32_MAX + 31LL, INT32_MAX + 1LL, 64, 192},  // Across the wrap of 32 bits.
  };
  for (const auto& fade : kCases) {
    for (const int32_t type : {EFFECT_FADE_IN, EFFECT_FADE_OUT}) {
      EffectRecord record = Record(type);
      record.startTime = fade.start;
      record.stopTime = fade.stop;
      // Sample times count 10,000 to each unit of startTime and stopTime. The extra 9,999 must be
      // dropped, not rounded up to the next unit.
      EXPECT_EQ(Applied(record, Bytes(3, 255), {fade.now * 10'000 + 9'999, 0}),
                Bytes(3, type == EFFECT_FADE_IN ? fade.in : fade.out))
          << "at " << fade.now;
    }
  }
}

TEST(Effects, ThoseWithoutTheirWorkImageChangeNothingAndNoneAllocates) {
  // Requests are numbered from 0, and failures of number 4 or 5 are the ones that cost the effects
  // their work image.
  constexpr int kAllocations = 6, kFirstForWork = 4;
  Random random;
  for (int failing = 0; failing < kAllocations; ++failing) {
    const TestFrame frame({9, 5}, random);
    const Bytes before = frame.samples();
    const px::test::AllocationWatch watch(failing);
    StreamBuffers buffers;
    OverlayLog overlays;
    const auto run = [&](int32_t type) { ApplyEffect(Record(type, 3), {frame, {}, buffers, overlays}); };

    buffers.Admit(frame);
    run(EFFECT_GRAYSCALE);
    run(EFFECT_WAVE);
    EXPECT_EQ(frame.samples() == before, failing >= kFirstForWork);

    // Admitting again must make up for the request that failed, so a single shortage does not
    // disable effects for good.
    buffers.Admit(frame);
    EXPECT_TRUE(buffers.workImage && buffers.rgb32Buffer && buffers.history.Count() > 0);
    // The count is taken once all buffers exist; from here neither another frame nor an effect may
    // request more.
    const int requests = watch.requests();
    buffers.Admit(frame);
    for (int32_t type = 0; type <= EFFECT_SCATTER; ++type) run(type);
    EXPECT_EQ(watch.requests(), requests);
  }
}

// On Windows such a block comes as fresh pages, which cost more than most effects. Zoom and pan allocate
// only what a resize needs for a row or a column.
TEST(Effects, NoneAsksForAPlaneOfMemoryAfterItsFirstFrame) {
  constexpr PxSize kSize{32, 96};
  // One byte per pixel, 3,072 here, is a third of the frame.
  constexpr size_t kPlaneBytes = size_t{kSize.width} * kSize.height;
  for (int32_t type = EFFECT_KEEP_BLUE; type < kEffectTypeCount; ++type) {
    EffectRecord record = VideoRecord(type);
    record.amount = record.lowThreshold = record.mosaicSize = record.splitDivisor = record.wavePeriod = 3;
    record.highThreshold = 200;
    record.waveAmplitude = 2.5;
    record.zoomX = record.zoomY = 2;
    record.panStart = {0, 0, kSize.width, kSize.height};
    record.panEnd = {4, 8, kSize.width / 2, kSize.height / 2};
    // Sample time 0 falls midway through this span, so effects that depend on time are caught
    // partway.
    record.startTime = -500;
    record.stopTime = 500;
    StreamBuffers buffers;
    OverlayLog overlays;
    std::optional<px::test::AllocationWatch> watch;
    for (int time = 0; time < 5; ++time) {
      const TestFrame frame(kSize, Squares(kSize, time, 1, 3));
      const Bytes before = frame.samples();
      // Watching starts with the second frame, since the first may still allocate the buffers that
      // later ones reuse.
      if (time == 1) watch.emplace();
      buffers.Admit(frame);
      ApplyEffect(record, {frame, {}, buffers, overlays});
      // An effect that did nothing would pass the memory check trivially, so it must also alter
      // the frame. The first two frames are exempt, as an effect may need earlier frames to work
      // from.
      EXPECT_TRUE(time < 2 || type == EFFECT_SCATTER || frame.samples() != before) << "type " << type;
    }
    const bool resizes = type == EFFECT_ZOOM || type == EFFECT_PAN;
    // A limit of 0 counts requests of every size, so only zoom and pan may allocate at all.
    EXPECT_EQ(watch->requests_of_at_least(resizes ? kPlaneBytes : 0), 0) << "type " << type;
  }
}

std::vector<int> Drawn(std::span<const EffectRecord> slots, int32_t effectCount, SampleTimes times = {}) {
  const TestFrame frame({1, 1}, {0});
  OverlayLog overlays;
  StreamBuffers buffers;
  ApplyEffects(slots, effectCount, {frame, times, buffers, overlays});
  return overlays.drawn;
}

// The levels must agree, and the guarded frame and the sanitizers watch for anything worse.
TEST(Effects, TakeAnyRecordOnAnyFrame) {
  Random random;
  for (int round = 0; round < 100 * kEffectTypeCount; ++round) {
    // Cycling through the types gives each one exactly 100 rounds.
    const EffectRecord record = WildRecord(round % kEffectTypeCount, 0, random);
    const PxSize size{random.one_of({random.between(1, 4), random.between(1, 40)}), random.between(1, 20)};
    const SampleTimes times{random.one_of<int64_t>({0, 5'000'000, -1, INT64_MAX}), 0};
    const TestFrame earlier(size, random), current(size, random);
    StreamBuffers buffers;
    // The number of earlier frames varies from none to two, so effects also meet a history that is
    // still short.
    for (int frames = random.between(0, 2); frames > 0; --frames) buffers.Admit(earlier);
    buffers.Admit(current);

    std::optional<Bytes> expected;
    px::test::for_each_level([&] {
      // Each level starts from the same samples but shares the buffers, so anything a run leaves
      // there that sways the next one shows up as a mismatch.
      const TestFrame frame(size, current.samples());
      OverlayLog overlays;
      ApplyEffect(record, {frame, times, buffers, overlays});
      if (!expected) expected = frame.samples();
      EXPECT_EQ(frame.samples(), *expected) << "type " << record.type << " in round " << round;
    });
    if (HasFailure()) return;
  }
}

TEST(EffectStage, RunsEnabledSlotsInOrderUpToTheCount) {
  std::vector<EffectRecord> slots(6, Record(EFFECT_TEXT));
  for (int id = 0; id < 6; ++id) slots[id].id = id;
  slots[1].id = -1;
  slots[2].enabled = 0;
  slots[3].type = 99;  // Does nothing, but counts.
  slots[4].type = EFFECT_PICTURE;
  // Slots 1 and 2 are skipped without using up the count, and a count of 50 must not read past the
  // six slots. With a count of 3 the slots used are 0, 3 and 4, so 5 is never drawn.
  EXPECT_EQ(Drawn(slots, 50), (std::vector{0, -4, 5}));
  EXPECT_EQ(Drawn(slots, 3), (std::vector{0, -4}));
  EXPECT_EQ(Drawn(slots, 0), std::vector<int>{});
}

TEST(EffectStage, ASampleMustLieWithinTheWindow) {
  // A window of 0 to 0 means no limit. The start of 43 admits 429,999 but the start of 1000
  // refuses 9,999,999, so multiplying by 10,000 in integers would not reproduce the bound. The
  // extreme values must not wrap when scaled: a start of INT64_MAX stays out of reach and a stop
  // of INT64_MAX never cuts off.
  const struct {
    int64_t start, stop;
    SampleTimes sample;
    bool applies;
  } kCases[] = {
      {0, 0, {-5, INT64_MAX}, true},
      {1000, 2000, {10'000'000, 20'000'000}, true},
      {1000, 2000, {9'999'999, 10'400'000}, false},
      {1000, 2000, {19'600'000, 20'000'001}, false},
      {43, 100, {429'999, 500'000}, true},
      {43, 100, {429'998, 500'000}, false},
      {1, INT64_MAX, {10'000, INT64_MAX}, true},
      {INT64_MIN, 1, {INT64_MIN, 0}, true},
      {INT64_MAX, INT64_MAX, {0, 1}, false},
  };
  for (const auto& window : kCases) {
    EffectRecord record = Record(EFFECT_TEXT);
    record.startTime = window.start;
    record.stopTime = window.stop;
    EXPECT_EQ(!Drawn({&record, 1}, 1, window.sample).empty(), window.applies) << window.sample.sampleStart;
  }
}

}  // namespace
}  // namespace lumaveil::test

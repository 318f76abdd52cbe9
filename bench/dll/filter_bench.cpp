// A whole `Receive` of a 1920 x 1080 frame through the DLL, which is the time that a host feels. Google
// Benchmark is not built for Windows, so this program does its own timing; its rows continue the table of the
// native one.
#include <algorithm>
#include <regex>

#include "dll/picture_loads.h"
#include "dll/stream.h"
#include "filter/overlay/picture_file.h"

namespace lumaveil::bench {
namespace {

using namespace px::bench;
using namespace test;

using Step = std::function<void(TestGraph&)>;

// The plain rows of the table fill this by position, as name, target, `setUp` and content, so the
// order of these members matters. `setUp` runs once, before the first frame; `beforeFrame` runs in
// each turn, between the warm-up and the timed delivery.
struct Row {
  std::string name;
  std::optional<double> target;
  Step setUp = [](TestGraph&) {};
  Content content = Content::kScene;
  BitmapSize size = kBottomUp;
  Step beforeFrame = [](TestGraph&) {};  // Not timed.
  int turns = 30;
};

// The targets, in copies of the frame. A stage that has one of its own gets the bare pipeline's on top.
constexpr double kPipeline = 10, kAnyEffect = 100, kPerPixel = kPipeline + 20, kBlend = kPipeline + 15;
// In numbers, `kPerPixel` is 30 copies, `kBlend` 25 and `kChromaKey` 40.
constexpr double kMotionDeinterlace = 35, kStandingText = 15, kNewText = 60, kChromaKey = kPipeline + 30;

// The step keeps its own copy of the record, and is mutable because `AddEffect` takes a pointer to
// a record that is not const. The copy is shallow: strings that the record points to must live
// until the step has run.
Step Adding(EffectRecord record) {
  return [record](TestGraph& graph) mutable {
    graph.effects->AddEffect(&record);
    graph.pro->SetStages(1, 0, 0, 0);
  };
}

// One set of settings serves all the types, so that such rows differ in the type and, for some, in
// the content. The pan starts and ends on the same rectangle, which keeps it from moving between
// frames.
Step Applying(EffectType type) {
  EffectRecord record = Effect(type);
  record.startTime = -500;  // The samples' time is 0.
  record.stopTime = 500;
  record.amount = record.lowThreshold = record.deinterlaceThreshold = 100;
  record.highThreshold = 200;
  record.mosaicSize = 2;
  record.splitDivisor = record.denoiseThreshold = 20;
  record.denoiseMode = PX_TMEAN_BOTH_WINDOWS;
  record.deinterlaceParams = {10, 40, 0.0, 1.0};
  record.blendWeight = 128;
  record.waveAmplitude = 10;
  record.wavePeriod = 63;
  record.zoomX = record.zoomY = 2;
  record.panStart = record.panEnd = {100, 100, 1600, 900};
  return Adding(record);
}

EffectRecord Title() {
  // Static, so that pointers to the texts stay good after the record is returned and copied into a
  // step.
  static wchar_t title[] = L"Zelquora Lumaveil", font[] = L"Liberation Sans";
  EffectRecord record = Effect(EFFECT_TEXT);
  TextSettings& text = record.textSettings;
  text.text = title;
  text.fontName = font;
  text.fontSize = text.textX = text.textY = 48;
  text.textColor = 0xFFFFFF;
  text.backgroundTransparent = 1;
  return record;
}

// The title is the same each time. The update itself is not timed; the row shows what it makes the
// next delivery cost, and is held to the target for new text.
void UpdateTitle(TestGraph& graph) {
  EffectRecord record = Title();
  graph.effects->UpdateEffect(&record);
}

// Starts from the title's record and overrides its transparency. The format goes down to seconds,
// so the text changes once a second. A standing clock may meet such a change in some turn, but the
// best turn is the one that counts.
Step ShowingClock(bool transparent) {
  static wchar_t format[] = L"yyyy-MM-dd HH:mm:ss";
  EffectRecord record = Title();
  record.textSettings.dateTimeMode = 1;
  record.textSettings.dateTimeFormat = format;
  record.textSettings.backgroundTransparent = transparent;
  return Adding(record);
}

// Without sleeping, which would let the processor slow down.
void AwaitNextSecond(TestGraph&) {
  // Tests for a different second, not a later one, so that the step from 59 to 0 ends the wait
  // too.
  SYSTEMTIME start, now;
  GetLocalTime(&start);
  do GetLocalTime(&now);
  while (now.wSecond == start.wSecond);
}

// Each turn may wait for up to a second, hence 5 turns in place of the usual 30.
Row TickingClock(std::string name, std::optional<double> target, bool transparent) {
  return {.name = name,
          .target = target,
          .setUp = ShowingClock(transparent),
          .beforeFrame = AwaitNextSecond,
          .turns = 5};
}

// As large as the frame. No row of the one with alpha is wholly transparent.
template <gdip::PixelFormat Format>
BSTR FullPicture() {
  // Each pixel format has its own instance of this function and so its own file, painted when a
  // row first asks for it and shared by the later rows of that format.
  static PictureFile file;
  if (!std::filesystem::exists(file.Name())) {
    // The top byte is the low 8 bits of x + y, so alpha climbs from 0 to 255 and starts over along
    // each row: at x = 100, y = 200 the sum is 300 and the alpha 44.
    file.Paint(
        kFullHd, [](uint32_t x, uint32_t y) { return (x + y) << 24 | (x * y & 0xFFFFFF); }, Format);
  }
  return file.Name();
}

// Format and transparency are template arguments so that each combination is a plain function,
// which the table can hold as a step without painting a file before its row runs.
template <gdip::PixelFormat Format, int32_t Transparency>
void ShowPicture(TestGraph& graph) {
  EffectRecord record = Effect(EFFECT_PICTURE);
  record.fileName = FullPicture<Format>();
  record.placementMode = PLACEMENT_OWN_SIZE;
  record.pictureTransparency = Transparency;
  Adding(record)(graph);
}

// Sets no key colour or thresholds, so the filter's own apply; the two screen contents of the
// stream are drawn to suit them.
void KeyGreen(TestGraph& graph) {
  graph.chroma->SetBackgroundImage(FullPicture<PixelFormat24bppRGB>());
  graph.pro->SetStages(0, 0, 1, 0);
}

void DetectMotion(TestGraph& graph) {
  graph.motion->SetMotionCallback([](void*, uint8_t*, int32_t, int32_t) {});
  graph.pro->SetStages(0, 1, 0, 0);
}

void DetectMotionInRed(TestGraph& graph) {
  DetectMotion(graph);
  graph.motion->SetDiffChannels(1, 0, 0, 0);
}

// The same three settings as the native table's "drop and highlight" row, so the two can be set
// side by side.
void DropAndHighlight(TestGraph& graph) {
  DetectMotion(graph);
  graph.motion->SetHighlightEnabled(1);
  graph.motion->SetDropMovingFrames(1);
  graph.motion->SetMotionThreshold(-1);
}

// The dearest case of each: the frame is flipped for the one and taken back from the other.
Step CallingBack(decltype(&IZQEffectsPro::SetFrameCallbackRGB24) set) {
  // The type is taken from the RGB24 setter, and the RGB32 one fits it because their signatures
  // agree. By setting `changed` to 1, the callback claims to have altered the frame, which makes
  // the filter take it back.
  return [set](TestGraph& graph) {
    (graph.pro.Get()->*set)([](void*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int64_t, int64_t,
                               int32_t* changed) { *changed = 1; });
    graph.pro->SetCallbackFlip(1);
    graph.pro->SetStages(0, 0, 0, 1);
  };
}

// Building the table creates no graph and paints no picture; that waits until a row is measured.
// For the padded rows, 1919 pixels take 5757 bytes, which a bitmap rounds up to 5760, while 1920
// pixels fill 5760 exactly.
const Row kRows[] = {
    {"every stage off", kPipeline},
    {.name = "every stage off, top-down", .target = kPipeline, .size = {kFullHd.width, -kFullHd.height}},
    {.name = "every stage off, padded rows",
     .target = kPipeline,
     .size = {kFullHd.width - 1, kFullHd.height}},
    {"keep one channel", kPerPixel, Applying(EFFECT_KEEP_RED)},
    {"keep blue", kPerPixel, Applying(EFFECT_KEEP_BLUE)},
    {"keep green", kPerPixel, Applying(EFFECT_KEEP_GREEN)},
    {"threshold", kPerPixel, Applying(EFFECT_THRESHOLD_GREEN)},
    {"threshold blue", kPerPixel, Applying(EFFECT_THRESHOLD_BLUE)},
    {"threshold red", kPerPixel, Applying(EFFECT_THRESHOLD_RED)},
    {"threshold blue only", kPerPixel, Applying(EFFECT_THRESHOLD_BLUE_ONLY)},
    {"threshold green only", kPerPixel, Applying(EFFECT_THRESHOLD_GREEN_ONLY)},
    {"threshold red only", kPerPixel, Applying(EFFECT_THRESHOLD_RED_ONLY)},
    {"invert", kPerPixel, Applying(EFFECT_INVERT)},
    {"darkness", kPerPixel, Applying(EFFECT_DARKNESS)},
    {"lightness", kPerPixel, Applying(EFFECT_LIGHTNESS)},
    {"fade", kPerPixel, Applying(EFFECT_FADE_IN)},
    {"fade out", kPerPixel, Applying(EFFECT_FADE_OUT)},
    {"channel shift", kPerPixel, Applying(EFFECT_CHANNEL_SHIFT)},
    {"channel shift, second code", kPerPixel, Applying(EFFECT_CHANNEL_SHIFT_2)},
    {"contrast", kPerPixel, Applying(EFFECT_CONTRAST)},
    {"saturation", kPerPixel, Applying(EFFECT_SATURATION)},
    {"solarize", kPerPixel, Applying(EFFECT_SOLARIZE)},
    {"posterize", kPerPixel, Applying(EFFECT_POSTERIZE)},
    {"grey", kPerPixel, Applying(EFFECT_GRAYSCALE)},
    {"blur", kPerPixel, Applying(EFFECT_BLUR)},
    {"flip vertical", kPerPixel, Applying(EFFECT_FLIP_VERTICAL)},
    {"flip horizontal", kPerPixel, Applying(EFFECT_FLIP_HORIZONTAL)},
    {"mirror top half", kPerPixel, Applying(EFFECT_MIRROR_TOP_HALF)},
    {"mirror left half", kPerPixel, Applying(EFFECT_MIRROR_LEFT_HALF)},
    {"mosaic", kPerPixel, Applying(EFFECT_MOSAIC)},
    {"column split", kPerPixel, Applying(EFFECT_COLUMN_SPLIT)},
    {"scatter, which changes nothing", kPerPixel, Applying(EFFECT_SCATTER)},
    {"wave", kAnyEffect, Applying(EFFECT_WAVE)},
    {"zoom", kAnyEffect, Applying(EFFECT_ZOOM)},
    {"pan", kAnyEffect, Applying(EFFECT_PAN)},
    {"denoise motion blocks", kAnyEffect, Applying(EFFECT_DENOISE_MOTION_BLOCKS)},
    {"denoise motion blocks, noise", kAnyEffect, Applying(EFFECT_DENOISE_MOTION_BLOCKS), Content::kNoise},
    {"denoise temporal mean", kAnyEffect, Applying(EFFECT_DENOISE_TEMPORAL_MEAN)},
    {"denoise edge blocks", kAnyEffect, Applying(EFFECT_DENOISE_EDGE_BLOCKS)},
    {"denoise edge blocks, noise", kAnyEffect, Applying(EFFECT_DENOISE_EDGE_BLOCKS), Content::kNoise},
    {"denoise edge blocks, worst case", kAnyEffect, Applying(EFFECT_DENOISE_EDGE_BLOCKS), Content::kFlicker},
    {"deinterlace motion-adaptive", kMotionDeinterlace, Applying(EFFECT_DEINTERLACE_MOTION)},
    {"deinterlace vertical blend", kBlend, Applying(EFFECT_DEINTERLACE_VBLEND)},
    {"deinterlace seven rows", kBlend, Applying(EFFECT_DEINTERLACE_7ROW)},
    {"clock, standing", kStandingText, ShowingClock(true)},
    TickingClock("clock, changing", kNewText, true),
    {"opaque clock, standing", kBlend, ShowingClock(false)},
    TickingClock("opaque clock, changing", kAnyEffect, false),
    {.name = "title, updated for each frame",
     .target = kNewText,
     .setUp = Adding(Title()),
     .beforeFrame = UpdateTitle},
    {"picture with alpha", kBlend, ShowPicture<PixelFormat32bppARGB, 0>},
    {"picture with alpha and transparency", kBlend, ShowPicture<PixelFormat32bppARGB, 100>},
    {"picture with transparency", kBlend, ShowPicture<PixelFormat24bppRGB, 127>},
    {"chroma key, half green", kChromaKey, KeyGreen, Content::kGreenScreen},
    {"chroma key, half soft edge", std::nullopt, KeyGreen, Content::kSoftScreen},
    {"motion in grey", kPerPixel, DetectMotion},
    {"motion in one channel", kPerPixel, DetectMotionInRed},
    {"motion, drop and highlight", kPerPixel, DropAndHighlight},
    {"RGB24 callback, flipped", std::nullopt, CallingBack(&IZQEffectsPro::SetFrameCallbackRGB24)},
    {"RGB32 callback, changed", std::nullopt, CallingBack(&IZQEffectsPro::SetFrameCallbackRGB32)},
};

// The two sides take turns, and each counts with its best turn: other work on the machine only adds time.
void Measure(const std::string& name, const Row& row) {
  // A new stream for each row, so that no effect, setting or history is carried over from the row
  // before.
  Stream stream(row.content, row.size);
  row.setUp(stream.graph);
  const Comparison comparison{{name, [&] { stream.Deliver(); }}, frame_memcpy(), row.target};
  // In seconds; a turn counts only if it takes less than this.
  double ours = 1, peer = 1;
  for (int turn = 0; turn < row.turns; ++turn) {
    // Two frames warm the caches, and on the first turn fill the history that some effects wait for.
    for (int i = 0; i < 2; ++i) {
      // A turn captures three frames from a ring of four, so the timed one differs from turn to
      // turn: frames 2, 1, 0, 3, then 2 again.
      stream.Capture();
      stream.Deliver();
    }
    // Has to come after the warm-up, or those frames would already have drawn the new second or
    // the updated title, and the timed one would find the work done.
    row.beforeFrame(stream.graph);
    stream.Capture();
    // Timed once per capture, as a second delivery would bring no new frame. The copy depends on
    // no such state and can be repeated.
    ours = std::min(ours, seconds_taken(comparison.ours.work));
    for (int i = 0; i < 4; ++i) peer = std::min(peer, seconds_taken(comparison.peer.work));
  }
  print_table_row(comparison, ours, peer);
}

}  // namespace
}  // namespace lumaveil::bench

int main(int argc, char** argv) {
  // Must come first: `MeasurePictureLoads` starts this same program for each turn and reads two
  // numbers from its output, so a table row printed before them would spoil the result, and
  // `argv[1]` is no pattern then.
  if (lumaveil::bench::RunPictureLoadTurn()) return 0;
  const std::regex pattern(argc > 1 ? argv[1] : ".");
  for (const auto& row : lumaveil::bench::kRows) {
    // The prefix is part of what the pattern is matched against, so "^DLL: wave" works.
    const std::string name = "DLL: " + row.name;
    if (std::regex_search(name, pattern)) lumaveil::bench::Measure(name, row);
  }
  // The same pattern picks among the picture loads, so one that names an effect alone prints
  // nothing there.
  lumaveil::bench::MeasurePictureLoads(pattern);
}

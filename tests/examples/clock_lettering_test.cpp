// The demo's clock as its scene adds it and the built DLL draws it in the language that the test runs in: it
// names the day and the month, each character that it can show is a letter, not the box of a glyph that its
// font lacks, each of its strings fits in its box, and where the scene puts it the frame shows it whole.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "filter/dll/test_graph.h"
#include "filter/overlay/pictures.h"
#include "overlay/date_time.h"
#include "scene.h"

namespace lumaveil::test {
namespace {

// The demo's frame, on which the clock is lettered at this size, with a box no smaller than the least.
constexpr SIZE kDemoFrame = {854, 480};
constexpr int64_t kShownAt = 10'000'000;  // One second in, in units of 100 ns.
constexpr int32_t kClockSize = 24;
constexpr SIZE kLeast = {kClockSize * 32 / 3 + 8, kClockSize * 5 / 4};
constexpr wchar_t kLatinFamily[] = L"Liberation Sans";
constexpr wchar_t kUnassigned = L'\u0378';  // No font has a glyph for it.

// After 28 years the days of the week fall on the same dates again.
constexpr WORD kCycleStart = 2024, kCycleYears = 28;

std::wstring Copied(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// Keeps a copy of each text record that it is given, with the strings that the record points to, since the
// caller frees those when the call returns. Its other calls do nothing.
class RecordedEffects : public IZQEffects45 {
 public:
  struct Text {
    TextSettings settings;  // Its strings are those below; its pointers to them are null.
    std::wstring text, fontName, dateTimeFormat;
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    const bool known = id == __uuidof(IUnknown) || id == __uuidof(IZQEffects45);
    *object = known ? this : nullptr;
    return known ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE AddEffect(EffectRecord* record) override {
    if (!record || record->type != EFFECT_TEXT) return S_OK;
    Text& added = texts.emplace_back(record->textSettings);
    TextSettings& settings = added.settings;
    added.text = Copied(std::exchange(settings.text, nullptr));
    added.fontName = Copied(std::exchange(settings.fontName, nullptr));
    added.dateTimeFormat = Copied(std::exchange(settings.dateTimeFormat, nullptr));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateEffect(EffectRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveEffect(int32_t) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClearEffects() override { return S_OK; }

  std::vector<Text> texts;
};

// As the filter formats the clock: once for each day of the week, day and month of the cycle, at times that
// run through every hour, minute and second.
std::vector<std::wstring> ClockStrings(const std::wstring& format) {
  std::set<std::tuple<WORD, WORD, WORD>> seen;
  std::vector<std::wstring> strings;
  for (WORD year = kCycleStart; year < kCycleStart + kCycleYears; ++year) {
    for (WORD month = 1; month <= 12; ++month) {
      for (WORD day = 1; day <= 31; ++day) {
        SYSTEMTIME time{year, month, 0, day, 0, 0, 0, 0};
        FILETIME at;
        if (!SystemTimeToFileTime(&time, &at)) continue;  // The month is shorter.
        FileTimeToSystemTime(&at, &time);                 // Which sets the day of the week.
        if (!seen.emplace(time.wDayOfWeek, day, month).second) continue;
        const auto count = static_cast<WORD>(strings.size());
        time.wHour = count % 24;
        time.wMinute = count % 60;
        time.wSecond = count * 7 % 60;
        strings.push_back(FormatDateTime(format.c_str(), time));
      }
    }
  }
  return strings;
}

// The clock is the text that shows the date and time, as the scene lays it out for `frame`.
std::optional<RecordedEffects::Text> SceneClock(SIZE frame) {
  RecordedEffects scene;
  AddEffects(&scene, frame, kShownAt, L"logo.png");  // The logo is only named.
  const auto found = std::ranges::find_if(
      scene.texts, [](const RecordedEffects::Text& text) { return text.settings.dateTimeMode != 0; });
  if (found == scene.texts.end()) return std::nullopt;
  return *found;
}

class ClockLetters : public testing::Test {
 protected:
  ClockLetters() { graph.pro->SetStages(1, 0, 0, 0); }

  void SetUp() override {
    const std::optional<RecordedEffects::Text> found = SceneClock(kDemoFrame);
    ASSERT_TRUE(found) << "The scene has no clock";
    clock = *found;
  }

  // As the clock is drawn but in `fontName`, from the corner of a box as large as the frame, on grey. Valid
  // until the next call.
  Frame Draw(std::wstring text, std::wstring fontName) {
    EffectRecord record = Effect(EFFECT_TEXT);
    TextSettings& settings = record.textSettings = clock.settings;
    settings.dateTimeMode = 0;
    settings.text = text.data();
    settings.fontName = fontName.data();
    settings.textX = settings.textY = 0;
    settings.backgroundTransparent = 1;
    settings.boxWidth = size.width;
    settings.boxHeight = size.height;
    graph.effects->AddEffect(&record);
    output = graph.Process(grey);
    return {output.data(), size.width, size.height};
  }

  // The characters of `strings` that the font draws as it draws one that it lacks.
  std::wstring Boxes(const std::wstring& fontName, const std::vector<std::wstring>& strings) {
    std::set<wchar_t> characters;
    for (const std::wstring& string : strings) characters.insert(string.begin(), string.end());
    characters.erase(L' ');  // Draws nothing, as a font may draw what it lacks.
    Draw(std::wstring(1, kUnassigned), fontName);
    const Bytes missing = output;
    std::wstring boxes;
    for (const wchar_t character : characters) {
      Draw(std::wstring(1, character), fontName);
      if (output == missing) boxes += character;
    }
    return boxes;
  }

  RecordedEffects::Text clock;
  const PxSize size{640, 80};
  const Bytes grey = GreyFrame(size).samples();
  TestGraph graph{size.width, -size.height};
  Bytes output;
};

// Some installed font has the names in each language that the test runs in.
TEST_F(ClockLetters, NamesTheDayAndTheMonth) { EXPECT_EQ(clock.dateTimeFormat, L"ddd d MMM  HH:mm:ss"); }

TEST_F(ClockLetters, EveryCharacterIsALetterAndEveryStringFitsItsBox) {
  const std::vector<std::wstring> strings = ClockStrings(clock.dateTimeFormat);
  EXPECT_EQ(Boxes(clock.fontName, strings), L"") << "in " << testing::PrintToString(clock.fontName);

  const SIZE box = {clock.settings.boxWidth, clock.settings.boxHeight};
  bool fitsLeast = true;
  for (const std::wstring& string : strings) {
    const Bounds drawn = DrawnBounds(Draw(string, clock.fontName));
    ASSERT_GT(drawn.Width(), 0) << testing::PrintToString(string);
    ASSERT_TRUE(drawn.right <= box.cx && drawn.bottom <= box.cy)
        << testing::PrintToString(string) << " drawn to " << drawn << " in "
        << testing::PrintToString(clock.fontName) << " is cut by a box of " << box.cx << " x " << box.cy;
    fitsLeast = fitsLeast && drawn.right <= kLeast.cx && drawn.bottom <= kLeast.cy;
  }
  // Where Liberation Sans has the letters, and its strings fit, the clock is drawn as it always was.
  if (Boxes(kLatinFamily, strings).empty()) {
    EXPECT_EQ(clock.fontName, kLatinFamily);
    if (fitsLeast) {
      EXPECT_EQ(std::pair(box.cx, box.cy), std::pair(kLeast.cx, kLeast.cy));
    }
  }
}

// Whether all of `inner` lies within `outer`.
bool Holds(const Bounds& outer, const Bounds& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The clock as the scene adds it, at its place and in its box and showing the time now, on the demo's frame,
// a small clip's and a large one's. Its background is left out, so that what is drawn is its lettering.
TEST(SceneClock, IsLetteredWholeWithinTheFrame) {
  for (const SIZE frame : {kDemoFrame, SIZE{160, 90}, SIZE{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << "on a frame of " << frame.cx << " x " << frame.cy);
    std::optional<RecordedEffects::Text> clock = SceneClock(frame);
    ASSERT_TRUE(clock) << "The scene has no clock";
    EffectRecord record = Effect(EFFECT_TEXT);
    TextSettings& settings = record.textSettings = clock->settings;
    settings.fontName = clock->fontName.data();
    settings.dateTimeFormat = clock->dateTimeFormat.data();
    settings.backgroundTransparent = 1;
    const Bounds box{settings.textX, settings.textY, settings.textX + settings.boxWidth,
                     settings.textY + settings.boxHeight};

    TestGraph graph{frame.cx, -frame.cy};
    graph.pro->SetStages(1, 0, 0, 0);
    graph.effects->AddEffect(&record);
    Bytes output = graph.Process(GreyFrame({frame.cx, frame.cy}).samples());
    const Bounds drawn = DrawnBounds({output.data(), frame.cx, frame.cy});

    EXPECT_TRUE(Holds({0, 0, frame.cx, frame.cy}, box))
        << "The clock's box " << box << " is not all in the frame";
    if (drawn.Width() == 0) {
      ADD_FAILURE() << "Nothing of the clock is drawn; its box is " << box;
    } else {
      EXPECT_TRUE(Holds(box, drawn)) << "The clock is drawn to " << drawn << ", outside its box " << box;
    }
  }
}

}  // namespace
}  // namespace lumaveil::test

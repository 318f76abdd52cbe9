// The demo's clock as the built DLL draws it in the language that the test runs in: each character that it
// can show is a letter, not the box of a glyph that its font lacks, and each of its strings fits in its box.
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "clock_lettering.h"
#include "filter/dll/test_graph.h"
#include "filter/overlay/pictures.h"
#include "overlay/date_time.h"

namespace lumaveil::test {
namespace {

// As on the demo's own frame.
constexpr int32_t kClockSize = 24;
constexpr SIZE kLeast = {kClockSize * 32 / 3 + 8, kClockSize * 5 / 4};
constexpr wchar_t kLatinFamily[] = L"Liberation Sans";
constexpr wchar_t kUnassigned = L'\u0378';  // No font has a glyph for it.

// After 28 years the days of the week fall on the same dates again.
constexpr WORD kCycleStart = 2024, kCycleYears = 28;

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

class ClockLetters : public testing::Test {
 protected:
  ClockLetters() { graph.pro->SetStages(1, 0, 0, 0); }

  // White on grey, from the corner of a box as large as the frame. Valid until the next call.
  Frame Draw(std::wstring text, std::wstring fontName) {
    EffectRecord record = Effect(EFFECT_TEXT);
    TextSettings& settings = record.textSettings;
    settings.text = text.data();
    settings.fontName = fontName.data();
    settings.fontSize = kClockSize;
    settings.textColor = 0xFFFFFF;
    settings.textHint = 4;  // Antialiased, as the demo draws it.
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

  const PxSize size{640, 80};
  const Bytes grey = GreyFrame(size).samples();
  TestGraph graph{size.width, -size.height};
  Bytes output;
};

TEST_F(ClockLetters, EveryCharacterIsALetterAndEveryStringFitsItsBox) {
  const ClockLettering clock = ChooseClockLettering(kClockSize, kLeast);
  const std::vector<std::wstring> strings = ClockStrings(clock.format);
  EXPECT_EQ(Boxes(clock.fontName, strings), L"") << "in " << testing::PrintToString(clock.fontName);

  bool fitsLeast = true;
  for (const std::wstring& string : strings) {
    const Bounds drawn = DrawnBounds(Draw(string, clock.fontName));
    ASSERT_GT(drawn.Width(), 0) << testing::PrintToString(string);
    ASSERT_TRUE(drawn.right <= clock.box.cx && drawn.bottom <= clock.box.cy)
        << testing::PrintToString(string) << " drawn to " << drawn << " is cut by a box of " << clock.box.cx
        << " x " << clock.box.cy;
    fitsLeast = fitsLeast && drawn.right <= kLeast.cx && drawn.bottom <= kLeast.cy;
  }
  // Where Liberation Sans has the letters, and its strings fit, the clock is drawn as it always was.
  if (Boxes(kLatinFamily, strings).empty()) {
    EXPECT_EQ(clock.fontName, kLatinFamily);
    if (fitsLeast) {
      EXPECT_EQ(std::pair(clock.box.cx, clock.box.cy), std::pair(kLeast.cx, kLeast.cy));
    }
  }
}

}  // namespace
}  // namespace lumaveil::test

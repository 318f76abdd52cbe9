// Builds every string that the clock can show in the user's language with the calls that the filter formats
// it with, asks GDI which installed family has a glyph for each of their characters, and measures them with
// GDI+ as the filter does, so the choice holds wherever the platform's own calls do.
#include "clock_lettering.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr wchar_t kLatinFamily[] = L"Liberation Sans";

// What the clock shows: a date, two spaces and the time.
struct ClockFormat {
  const wchar_t* date;
  const wchar_t* time;

  std::wstring Whole() const { return date + std::wstring(kBetween) + time; }

  static constexpr wchar_t kBetween[] = L"  ";
};
constexpr ClockFormat kByName{L"ddd d MMM", L"HH:mm:ss"};
constexpr ClockFormat kInFigures{L"dd/MM", L"HH:mm:ss"};

// After 28 years the days of the week fall on the same dates again, the 29th of February among them.
constexpr SYSTEMTIME kCycleStart{2024, 1, 1, 1, 0, 0, 0, 0};
constexpr int kCycleDays = 28 * 365 + 7;
constexpr ULONGLONG kUnitsPerDay = 24ull * 60 * 60 * 10'000'000;

// Where the glyphs are looked up; their presence does not depend on the size.
constexpr LONG kProbeHeight = 32;

using OwnedDc = std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)>;
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)>;

// GDI+ from construction to destruction, if it started.
class GdiplusSession {
 public:
  GdiplusSession() { started = Gdiplus::GdiplusStartup(&token, &options, nullptr) == Gdiplus::Ok; }
  ~GdiplusSession() {
    if (started) Gdiplus::GdiplusShutdown(token);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool started = false;

 private:
  const Gdiplus::GdiplusStartupInput options;
  ULONG_PTR token = 0;
};

std::wstring Formatted(decltype(GetDateFormatW)& format, const wchar_t* pictures, const SYSTEMTIME& time) {
  wchar_t text[128] = {};
  format(LOCALE_USER_DEFAULT, 0, &time, pictures, text, std::size(text));
  return text;
}

// The date of each day in a whole cycle, so each name of a day meets every number and month that it can.
std::set<std::wstring> AllDates(const wchar_t* pictures) {
  FILETIME start;
  SystemTimeToFileTime(&kCycleStart, &start);
  std::set<std::wstring> dates;
  for (ULONGLONG day = 0; day < kCycleDays; ++day) {
    const ULONGLONG units =
        (ULONGLONG{start.dwHighDateTime} << 32 | start.dwLowDateTime) + day * kUnitsPerDay;
    const FILETIME at{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    SYSTEMTIME date;
    FileTimeToSystemTime(&at, &date);
    dates.insert(Formatted(GetDateFormatW, pictures, date));
  }
  return dates;
}

struct TimeField {
  WORD SYSTEMTIME::*field;
  WORD values;
};
constexpr TimeField kTimeFields[] = {
    {&SYSTEMTIME::wHour, 24}, {&SYSTEMTIME::wMinute, 60}, {&SYSTEMTIME::wSecond, 60}};

// Every character that the clock can show in the format: of each date, and of each field of the time at each
// of its values.
std::wstring Characters(const ClockFormat& format, const std::set<std::wstring>& dates) {
  std::set<wchar_t> characters(std::begin(ClockFormat::kBetween), std::end(ClockFormat::kBetween) - 1);
  const auto add = [&characters](const std::wstring& text) { characters.insert(text.begin(), text.end()); };
  std::ranges::for_each(dates, add);
  for (const TimeField& time : kTimeFields) {
    SYSTEMTIME at = kCycleStart;
    for (at.*time.field = 0; at.*time.field < time.values; ++(at.*time.field)) {
      add(Formatted(GetTimeFormatW, format.time, at));
    }
  }
  return {characters.begin(), characters.end()};
}

// The language's character set for programs that are not Unicode, if it has one.
std::optional<BYTE> CharsetOfLanguage() {
  DWORD codePage = 0;
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                 reinterpret_cast<wchar_t*>(&codePage), sizeof codePage / sizeof(wchar_t));
  CHARSETINFO info;
  const auto source = reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(codePage));
  if (codePage == 0 || !TranslateCharsetInfo(source, &info, TCI_SRCCODEPAGE)) return {};
  return static_cast<BYTE>(info.ciCharset);
}

struct Families {
  std::optional<BYTE> charset;
  std::set<std::wstring> ofCharset, all;  // Sorted, so the same fonts give the same choice.
};

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM context) {
  Families& families = *reinterpret_cast<Families*>(context);
  const std::wstring name = font->lfFaceName;
  // GDI+ draws only outline fonts. A name that begins with @ stands for its family turned for vertical text.
  if (!(type & TRUETYPE_FONTTYPE) || name.starts_with(L'@')) return 1;
  families.all.insert(name);
  if (font->lfCharSet == families.charset) families.ofCharset.insert(name);
  return 1;
}

// The families to try in turn: Liberation Sans, those of the language's character set, and the others.
std::vector<std::wstring> Candidates(HDC dc) {
  Families families{CharsetOfLanguage(), {}, {}};
  LOGFONTW any = {};
  any.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &any, NoteFamily, reinterpret_cast<LPARAM>(&families), 0);
  std::vector<std::wstring> candidates;
  if (families.all.contains(kLatinFamily)) candidates.push_back(kLatinFamily);
  for (const auto* group : {&families.ofCharset, &families.all}) {
    std::ranges::copy_if(*group, std::back_inserter(candidates), [&](const std::wstring& name) {
      return std::ranges::find(candidates, name) == candidates.end();
    });
  }
  return candidates;
}

bool HasEveryGlyph(HDC dc, const std::wstring& family, const std::wstring& characters) {
  LOGFONTW wanted = {};
  wanted.lfHeight = -kProbeHeight;
  wanted.lfCharSet = DEFAULT_CHARSET;
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  const OwnedFont font(CreateFontIndirectW(&wanted), DeleteObject);
  const HGDIOBJ before = SelectObject(dc, font.get());
  std::vector<WORD> glyphs(characters.size());
  const DWORD found = GetGlyphIndicesW(dc, characters.c_str(), static_cast<int>(characters.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, before);
  return found == characters.size() && std::ranges::find(glyphs, WORD{0xFFFF}) == glyphs.end();
}

// Wine's GDI+ cannot find a family whose name GDI translates for the language but whose full name it does
// not.
bool GdiplusHasRegular(const std::wstring& family) {
  const Gdiplus::FontFamily fontFamily(family.c_str());
  return fontFamily.GetLastStatus() == Gdiplus::Ok && fontFamily.IsStyleAvailable(Gdiplus::FontStyleRegular);
}

// Measures strings as the filter does before it draws them: without a layout's size or a string format.
class Measure {
 public:
  Measure(const std::wstring& family, int32_t fontSize)
      : fontFamily(family.c_str()),
        font(&fontFamily, fontSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel) {
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  }

  Gdiplus::SizeF operator()(const std::wstring& text) {
    Gdiplus::RectF bounds;
    graphics.MeasureString(text.c_str(), -1, &font, Gdiplus::RectF(), nullptr, &bounds);
    return {bounds.Width, bounds.Height};
  }

 private:
  Gdiplus::Bitmap canvas{1, 1, PixelFormat32bppARGB};
  Gdiplus::Graphics graphics{&canvas};
  Gdiplus::FontFamily fontFamily;
  Gdiplus::Font font;
};

// Widths add up, so the time is widest with each of its fields at its widest value.
std::wstring WidestTime(const wchar_t* pictures, Measure& measure) {
  SYSTEMTIME widest = kCycleStart;
  for (const TimeField& time : kTimeFields) {
    SYSTEMTIME at = widest;
    float most = -1;
    for (at.*time.field = 0; at.*time.field < time.values; ++(at.*time.field)) {
      const float width = measure(Formatted(GetTimeFormatW, pictures, at)).Width;
      if (width > most) most = width, widest.*time.field = at.*time.field;
    }
  }
  return Formatted(GetTimeFormatW, pictures, widest);
}

SIZE BoxFor(const std::wstring& family, int32_t fontSize, const ClockFormat& format,
            const std::set<std::wstring>& dates, SIZE least) {
  Measure measure(family, fontSize);
  const std::wstring time = WidestTime(format.time, measure);
  SIZE box = least;
  for (const std::wstring& date : dates) {
    const Gdiplus::SizeF size = measure(date + ClockFormat::kBetween + time);
    box.cx = std::max(box.cx, static_cast<LONG>(std::ceil(size.Width)));
    box.cy = std::max(box.cy, static_cast<LONG>(std::ceil(size.Height)));
  }
  return box;
}

}  // namespace

ClockLettering ChooseClockLettering(int32_t fontSize, SIZE least) {
  const GdiplusSession session;
  if (!session.started) return {kLatinFamily, kByName.Whole(), least};
  const OwnedDc dc(CreateCompatibleDC(nullptr), DeleteDC);
  const std::vector<std::wstring> candidates = Candidates(dc.get());
  std::set<std::wstring> dates;
  for (const ClockFormat& format : {kByName, kInFigures}) {
    dates = AllDates(format.date);
    const std::wstring characters = Characters(format, dates);
    const auto found = std::ranges::find_if(candidates, [&](const std::wstring& family) {
      return HasEveryGlyph(dc.get(), family, characters) && GdiplusHasRegular(family);
    });
    if (found != candidates.end())
      return {*found, format.Whole(), BoxFor(*found, fontSize, format, dates, least)};
  }
  // Where even the figures lack a font, they are left to Liberation Sans. The dates are the figures' still.
  return {kLatinFamily, kInFigures.Whole(), BoxFor(kLatinFamily, fontSize, kInFigures, dates, least)};
}

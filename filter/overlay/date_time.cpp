// The date pass writes names such as "Thursday", whose letters the time pass would take for hours and
// seconds. So each name is marked before the first pass, taken out for the second, and put back afterwards.
#include "overlay/date_time.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace lumaveil {
namespace {

constexpr size_t kBufferCharacters = 128;
constexpr wchar_t kMark = 0xFFFF;  // Unicode keeps it for a program's own use, and no pass changes it.

std::wstring ShortDateFormat() {
  wchar_t format[kBufferCharacters] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, format, kBufferCharacters);
  return format;
}

// `run` is one letter, repeated.
bool StandsForName(std::wstring_view run) {
  return run[0] == L'g' || ((run[0] == L'd' || run[0] == L'M') && run.size() >= 3);
}

// Puts a mark on both sides of each picture of a day's, month's or era's name.
std::wstring MarkNames(std::wstring_view format) {
  std::wstring marked;
  bool quoted = false;
  while (!format.empty()) {
    const std::wstring_view run = format.substr(0, format.find_first_not_of(format[0]));
    format.remove_prefix(run.size());
    if (run[0] == kMark) continue;
    if (run[0] == L'\'' && run.size() % 2 == 1) quoted = !quoted;
    const size_t marks = !quoted && StandsForName(run) ? 1 : 0;
    marked.append(marks, kMark).append(run).append(marks, kMark);
  }
  return marked;
}

std::wstring RunPass(decltype(GetDateFormatW)& pass, const std::wstring& format, const SYSTEMTIME& time) {
  std::wstring buffer(kBufferCharacters + std::ranges::count(format, kMark), L'\0');
  const int length =
      pass(LOCALE_USER_DEFAULT, 0, &time, format.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  buffer.resize(std::max(length - 1, 0));
  return buffer;
}

// Leaves a single mark in the place of each name.
std::vector<std::wstring> TakeNamesOut(std::wstring& text) {
  std::vector<std::wstring> names;
  for (size_t open = text.find(kMark); open != text.npos; open = text.find(kMark, open + 1)) {
    const size_t length = text.find(kMark, open + 1) - open;
    names.push_back(text.substr(open + 1, length - 1));
    text.erase(open + 1, length);
  }
  return names;
}

void PutNamesBack(std::wstring& text, const std::vector<std::wstring>& names) {
  for (const std::wstring& name : names) {
    if (const size_t mark = text.find(kMark); mark != text.npos) text.replace(mark, 1, name);
  }
}

}  // namespace

std::wstring FormatDateTime(const wchar_t* format, const SYSTEMTIME& time) {
  std::wstring dated = RunPass(GetDateFormatW, MarkNames(format ? format : ShortDateFormat()), time);
  if (dated.empty()) return dated;
  const std::vector<std::wstring> names = TakeNamesOut(dated);
  std::wstring text = RunPass(GetTimeFormatW, dated, time);
  PutNamesBack(text, names);
  return text;
}

}  // namespace lumaveil

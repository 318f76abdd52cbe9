// The date pass writes names such as "Thursday", and quoted text without its quotes, whose letters the time
// pass would take for hours and seconds. So each such literal is marked before the first pass, taken out for
// the second, and put back afterwards.
#include "overlay/date_time.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace lumaveil {
namespace {

constexpr size_t kBufferCharacters = 128;
constexpr wchar_t kQuote = L'\'';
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

// Of the quoted run that `format` starts with, its quotes included. Inside it, a doubled quote stands for
// one.
size_t QuotedLength(std::wstring_view format) {
  size_t close = format.find(kQuote, 1);
  while (close != format.npos && format.substr(close + 1).starts_with(kQuote))
    close = format.find(kQuote, close + 2);
  return close == format.npos ? format.size() : close + 1;
}

// Text with a doubled quote is left to the time pass: that is how hosts quote for both passes themselves.
bool IsPlainQuotation(std::wstring_view run) { return run.find(L"''") == run.npos; }

// Puts a mark on both sides of each quotation and each picture of a day's, month's or era's name.
std::wstring MarkLiterals(std::wstring format) {
  std::erase(format, kMark);
  std::wstring marked;
  for (std::wstring_view rest = format; !rest.empty();) {
    const bool quoted = rest[0] == kQuote;
    const std::wstring_view run =
        rest.substr(0, quoted ? QuotedLength(rest) : rest.find_first_not_of(rest[0]));
    rest.remove_prefix(run.size());
    const size_t marks = (quoted ? IsPlainQuotation(run) : StandsForName(run)) ? 1 : 0;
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

// Leaves a single mark in the place of each literal.
std::vector<std::wstring> TakeLiteralsOut(std::wstring& text) {
  std::vector<std::wstring> literals;
  for (size_t open = text.find(kMark); open != text.npos; open = text.find(kMark, open + 1)) {
    const size_t length = text.find(kMark, open + 1) - open;
    literals.push_back(text.substr(open + 1, length - 1));
    text.erase(open + 1, length);
  }
  return literals;
}

void PutLiteralsBack(std::wstring& text, const std::vector<std::wstring>& literals) {
  for (const std::wstring& literal : literals) {
    if (const size_t mark = text.find(kMark); mark != text.npos) text.replace(mark, 1, literal);
  }
}

}  // namespace

std::wstring FormatDateTime(const wchar_t* format, const SYSTEMTIME& time) {
  std::wstring dated = RunPass(GetDateFormatW, MarkLiterals(format ? format : ShortDateFormat()), time);
  if (dated.empty()) return dated;
  const std::vector<std::wstring> literals = TakeLiteralsOut(dated);
  std::wstring text = RunPass(GetTimeFormatW, dated, time);
  PutLiteralsBack(text, literals);
  return text;
}

}  // namespace lumaveil

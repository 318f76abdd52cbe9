/*
 * Compares FormatDateTime for one fixed moment with strings whose times are written out, while
 * day, month and era names come from GetDateFormatW through DateOnly, so the names follow the
 * locale of the user who runs the tests.
 */
#include "overlay/date_time.h"

#include <gtest/gtest.h>

namespace lumaveil::test {
namespace {

constexpr SYSTEMTIME kThursdayInMarch{2024, 3, 4, 7, 15, 4, 9, 0};

// The locale's own text for a format without time pictures.
std::wstring DateOnly(const wchar_t* format) {
  wchar_t text[128] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kThursdayInMarch, format, text, 128);
  return text;
}

TEST(DateTime, ReplacesBothKindsOfPictureAndLeavesNamesAndQuotationsAlone) {
  // The last two entries mark the longest result: 127 dashes come back whole, while 128, which
  // with a terminating null need 129 characters, give an empty string.
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"yyyy-MM-dd HH:mm:ss", L"2024-03-07 15:04:09"},
      {L"dddd, d MMMM h:mm", DateOnly(L"dddd, d MMMM") + L" 3:04"},
      {L"HHdddMMMss gg", L"15" + DateOnly(L"dddMMM") + L"09 " + DateOnly(L"gg")},
      {L"'dddd' dddd", L"dddd " + DateOnly(L"dddd")},
      {L"'Camera 1' HH:mm", L"Camera 1 15:04"},
      {L"H'h'mm 'this day", L"15h04 this day"},
      {L"'''Camera 1''' HH:mm", L"Camera 1 15:04"},
      {L"'H o''clock' H", L"15 oclock H"},
      {L"d\uFFFF H", L"7 15"},
      {L"", L""},
      {std::wstring(127, L'-'), std::wstring(127, L'-')},
      {std::wstring(128, L'-'), L""}};
  for (const auto& [format, expected] : cases) {
    EXPECT_EQ(FormatDateTime(format.c_str(), kThursdayInMarch), expected);
  }
  EXPECT_EQ(FormatDateTime(nullptr, kThursdayInMarch), DateOnly(nullptr));
}

}  // namespace
}  // namespace lumaveil::test

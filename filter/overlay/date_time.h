// The text of a clock overlay.
#pragma once

#include <windows.h>

#include <string>

namespace lumaveil {

// Replaces first the date pictures of `format` and then the time pictures, in the user's locale; quoted text
// is taken as it stands. A null format stands for the locale's short date. Empty if either result exceeds 127
// characters.
std::wstring FormatDateTime(const wchar_t* format, const SYSTEMTIME& time);

}  // namespace lumaveil

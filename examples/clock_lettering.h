// How the scene's clock is lettered in the user's language: in a font that has a glyph for every character
// that the clock can show there, and in a box that holds the widest of its strings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct ClockLettering {
  std::wstring fontName;
  std::wstring format;  // Date and time pictures, as a clock record takes them.
  SIZE box;
};

// For the clock drawn in regular antialiased letters of `fontSize` pixels, with a box no smaller than
// `least`. Liberation Sans where it has every letter, or else the first installed family that has them all,
// the families of the language's character set first; where none has them, the day and month in figures.
ClockLettering ChooseClockLettering(int32_t fontSize, SIZE least);

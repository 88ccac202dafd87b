#pragma once
// Numbers as text, the way the result memo shows them.
#include <cstdint>
#include <string>
#include <string_view>

std::string IntToStr(int32_t value);

// Fixed notation with `decimals` decimals (at least one integer digit, no
// thousands separators): the exact value rounded half away from zero, without
// a sign when it rounds to zero, padded with blanks in front to `width`.
// NaN and the infinities are written "NAN", "INF" and "-INF".
std::string FormatFixed(double value, int decimals, int width, std::string_view decimalSeparator);

// The user's decimal separator: on POSIX systems that of the C library's
// current numeric locale (set from the environment at start-up), on Windows
// the one in the user's regional settings.
std::string LocaleDecimalSeparator();

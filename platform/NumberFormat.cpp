#include "NumberFormat.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Every finite double has at most 1074 decimals and 309 integer digits, so at
// this precision the text is the exact binary value, not yet rounded, with a
// digit to spare for the rounding to look at.
constexpr int kExactDecimals = 1074;

std::string padded(std::string text, int width)
{
    if (int(text.size()) < width) text.insert(0, std::size_t(width - int(text.size())), ' ');
    return text;
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(0, 1, '1');
}

}  // namespace

std::string IntToStr(int32_t value) { return std::to_string(value); }

std::string FormatFixed(double value, int decimals, int width, std::string_view decimalSeparator)
{
    if (std::isnan(value)) return padded("NAN", width);
    if (std::isinf(value)) return padded(value < 0 ? "-INF" : "INF", width);
    decimals = std::clamp(decimals, 0, kExactDecimals);

    std::array<char, 310 + 1 + kExactDecimals + 1> buffer;
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library has no to_chars for floating point; its C
    // library prints the exact binary value at any precision, always with '.'.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", kExactDecimals + 1, std::abs(value));
    const std::string_view exact(buffer.data(), std::size_t(std::max(length, 0)));
#else
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                      std::chars_format::fixed, kExactDecimals + 1);
    const std::string_view exact(buffer.data(), std::size_t(result.ptr - buffer.data()));
#endif
    const std::size_t point = exact.find('.');

    // The kept digits, integer and decimal run together; the next digit rounds them.
    std::string digits(exact.substr(0, point));
    digits += exact.substr(point + 1, std::size_t(decimals));
    if (exact[point + 1 + std::size_t(decimals)] >= '5') incrementDigits(digits);

    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string text = value < 0 && !zero ? "-" : "";
    text += digits.substr(0, digits.size() - std::size_t(decimals));
    if (decimals > 0) {
        text += decimalSeparator;
        text += digits.substr(digits.size() - std::size_t(decimals));
    }
    return padded(std::move(text), width);
}

// Where the user's decimal separator comes from differs by platform.
#ifdef _WIN32

std::string LocaleDecimalSeparator()
{
    // The separator the user chose in the regional settings, as UTF-8.
    wchar_t wide[8];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8);
    if (length <= 1) return ".";
    char utf8[32];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length - 1, utf8, sizeof utf8, nullptr, nullptr);
    return bytes > 0 ? std::string(utf8, std::size_t(bytes)) : ".";
}

#else

std::string LocaleDecimalSeparator()
{
    // nl_langinfo follows the thread's locale as well as the global one.
    const char* separator = nl_langinfo(RADIXCHAR);
    return separator != nullptr && *separator != '\0' ? separator : ".";
}

#endif

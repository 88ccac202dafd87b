/*
 * Walks a text once from front to back with one shared position, FPos, which marks the next unread
 * character and moves past whatever a method accepts. The number readers first measure the form of
 * a token, then convert it, and step over it only when both succeed, so a refusal reports the line
 * on which the number starts. Callers ask for items in file order and close with ExpectEnd; the
 * first mismatch leaves by exception through Fail.
 */
#include "TextScanner.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>
#include <system_error>

#include "ZyxFannErrors.h"

namespace {

// fscanf's white space in the C locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number already checked for its form; false when it does not fit a float.
bool readFloat(const char* first, const char* last, float& value)
{
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library has no from_chars for floating point; its C
    // library's strtof reads the same digits, always with '.', and says
    // ERANGE where from_chars says the value is out of range.
    const std::string text(first, last);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older ERANGE
    // would refuse a good number.
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
#else
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    return ec == std::errc() && ptr == last;
#endif
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares without regard to case, but only the text is lowered: word must be given in lower case.
// pos may equal the text's size but not pass it, or the subtraction would wrap.
bool startsWithWord(std::string_view text, std::size_t pos, std::string_view word)
{
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[pos + i]) != word[i]) return false;
    }
    return true;
}

// What may not touch the end of a number: "3.5" is no unsigned, "0x1p3" no decimal.
bool continuesNumber(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' || c == '-';
}

}  // namespace

void TTextScanner::skipSpace()
{
    while (FPos < FText.size() && isSpace(FText[FPos])) ++FPos;
}

std::size_t TTextScanner::digitsFrom(std::size_t Pos) const
{
    while (Pos < FText.size() && isDigit(FText[Pos])) ++Pos;
    return Pos;
}

// The end of the text also ends a number, so a last value needs no white space after it.
bool TTextScanner::endsNumber(std::size_t Pos) const
{
    return Pos >= FText.size() || !continuesNumber(FText[Pos]);
}

void TTextScanner::Fail(const std::string& Reason) const
{
    const auto line = 1 + std::count(FText.begin(), FText.begin() + FPos, '\n');
    throw EFileMalformed(std::to_string(line) + " 行目: " + Reason);
}

void TTextScanner::failValue(std::string_view What, const char* Need) const
{
    // The number readers skip white space before they come here, so reaching the end means a value
    // is missing rather than wrong.
    if (FPos >= FText.size()) Fail("ファイルが途中で終わっています（「" + std::string(What) + "」の読み取り中）");
    Fail("「" + std::string(What) + "」の値が正しくありません（" + Need + "）");
}

void TTextScanner::Expect(std::string_view Pattern, std::string_view What)
{
    // A blank in Pattern also matches no white space at all. On a mismatch FPos stays at the
    // offending character, after the part that matched.
    for (const char c : Pattern) {
        if (isSpace(c)) {
            skipSpace();
        } else if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
        } else if (FPos >= FText.size()) {
            Fail("ファイルが途中で終わっています（「" + std::string(What) + "」の読み取り中）");
        } else {
            Fail("「" + std::string(What) + "」があるべき所に別の文字があります");
        }
    }
}

void TTextScanner::ExpectBytes(std::string_view Bytes, std::string_view What)
{
    if (FText.substr(FPos).starts_with(Bytes)) {
        FPos += Bytes.size();
        return;
    }
    Fail("「" + std::string(What) + "」があるべき所に別の文字があります");
}

uint32_t TTextScanner::Unsigned(std::string_view What)
{
    skipSpace();
    const std::size_t end = digitsFrom(FPos);
    // No sign is taken: "-1" has no digit at FPos, and "3.5" stops at a character that continues a
    // number.
    if (end == FPos || !endsNumber(end)) failValue(What, "0 以上の整数が必要です");
    uint32_t value = 0;
    const auto [ptr, ec] = std::from_chars(FText.data() + FPos, FText.data() + end, value);
    // The digits are known to be good, so the error left is overflow: 4294967295 passes,
    // 4294967296 does not.
    if (ec != std::errc()) failValue(What, "32 ビットに収まりません");
    FPos = ptr - FText.data();
    return value;
}

float TTextScanner::Float(std::string_view What)
{
    static constexpr const char* need = "小数で書かれた有限の数が必要です";
    skipSpace();
    std::size_t pos = FPos;
    const bool plus = pos < FText.size() && FText[pos] == '+';
    if (pos < FText.size() && (FText[pos] == '+' || FText[pos] == '-')) ++pos;
    // For "12.5e3" end goes from 2 at the point to 4 at the "e", and then to 6 after the exponent.
    std::size_t end = digitsFrom(pos);
    if (end < FText.size() && FText[end] == '.') end = digitsFrom(end + 1);
    // Digits may be missing on one side of the point, as in "5." or ".5", but a lone "." is
    // refused.
    if (end - pos == 0 || (end - pos == 1 && FText[pos] == '.')) failValue(What, need);
    if (end < FText.size() && (FText[end] == 'e' || FText[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < FText.size() && (FText[exp] == '+' || FText[exp] == '-')) ++exp;
        const std::size_t expEnd = digitsFrom(exp);
        if (expEnd == exp) failValue(What, need);  // fscanf too fails on a bare "e"
        end = expEnd;
    }
    if (!endsNumber(end)) failValue(What, need);
    // from_chars reads no leading '+'; the rest it reads as fscanf does.
    const char* first = FText.data() + FPos + (plus ? 1 : 0);
    float value = 0.0f;
    if (!readFloat(first, FText.data() + end, value) || !std::isfinite(value)) {
        failValue(What, "単精度の範囲に収まる有限の数が必要です");
    }
    FPos = end;
    return value;
}

float TTextScanner::FloatOrNonFinite(std::string_view What)
{
    skipSpace();
    std::size_t pos = FPos;
    const bool negative = pos < FText.size() && FText[pos] == '-';
    if (pos < FText.size() && (FText[pos] == '+' || FText[pos] == '-')) ++pos;
    // endsNumber keeps "inf" from matching only the front of a longer word such as "info".
    for (std::string_view word : {"infinity", "inf", "nan"}) {
        if (startsWithWord(FText, pos, word) && endsNumber(pos + word.size())) {
            FPos = pos + word.size();
            const float value = word == "nan" ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
            return negative ? -value : value;
        }
    }
    // FPos has not moved past the sign, so Float reads the number from its start.
    return Float(What);
}

void TTextScanner::ExpectEnd()
{
    skipSpace();
    if (FPos < FText.size()) Fail("データの後に余分な文字があります");
}

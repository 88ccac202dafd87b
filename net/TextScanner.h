#pragma once
// Reads FANN's text formats the way its fscanf patterns do (a blank in a
// pattern skips any run of white space, every other character must match),
// but takes numbers only in plain decimal form. Every failure raises
// Exception with the line and what was wrong, in the user's words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TTextScanner {
public:
    explicit TTextScanner(std::string_view Text) : FText(Text) {}

    // Matches Pattern at the current place; What names it in a refusal.
    void Expect(std::string_view Pattern, std::string_view What);
    // Matches Bytes exactly, white space included, as a read of raw bytes does.
    void ExpectBytes(std::string_view Bytes, std::string_view What);
    // Leading white space skipped, then digits only, fitting 32 bits.
    uint32_t Unsigned(std::string_view What);
    // Leading white space skipped, then [sign] digits [. digits] [exponent],
    // finite in single precision.
    float Float(std::string_view What);
    // As Float, but also "nan" and "inf" with a sign, as printf writes them.
    float FloatOrNonFinite(std::string_view What);
    // Only white space may follow.
    void ExpectEnd();

    [[noreturn]] void Fail(const std::string& Reason) const;

private:
    void skipSpace();
    std::size_t digitsFrom(std::size_t Pos) const;
    bool endsNumber(std::size_t Pos) const;
    [[noreturn]] void failValue(std::string_view What, const char* Need) const;

    std::string_view FText;
    std::size_t FPos = 0;
};

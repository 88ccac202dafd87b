/*
 * Parses recorded digits from tab-separated text, one digit a line, with strokes parted by
 * semicolons, points by spaces and x from y by a comma. Parsing is strict: parseLine describes the
 * first fault it meets, and readRealDigits throws it with the name and line number, so a caller
 * gets the whole set or none of it.
 */
#include "RealStrokes.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace {

constexpr std::string_view kHeader = "digit\tsource\twriter\tstrokes";
constexpr int32_t kMaxCoordinate = 1'000'000;  // hundredths of a millimetre: 10 m

// The parts are views into `text` and must not outlive it. Empty parts are kept: "a;;b" gives
// three, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part `end` is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text as a coordinate, or false.
bool coordinate(std::string_view text, float& value)
{
    int32_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be used up, so "12.5" is refused, as is a number followed by a carriage
    // return.
    if (error != std::errc() || end != text.data() + text.size() || n < -kMaxCoordinate || n > kMaxCoordinate) return false;
    // Hundredths become millimetres: -1234 gives -12.34.
    value = static_cast<float>(n) / 100;
    return true;
}

// Returns what is wrong with the line, or an empty text when it is read into `out`.
std::string parseLine(std::string_view line, TRealDigit& out)
{
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() != 4) return "has " + std::to_string(fields.size()) + " fields, not 4";
    const std::string_view digit = fields[0], source = fields[1], writer = fields[2];
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return "digit '" + std::string(digit) + "' is not 0 to 9";
    if (source.empty()) return "has no source";
    // For the source "abc", the writer "abc/7" passes, while "abc/" and "abd/7" do not.
    if (!writer.starts_with(std::string(source) + "/") || writer.size() == source.size() + 1)
        return "writer '" + std::string(writer) + "' is not '" + std::string(source) + "/' and a name";
    out.digit = static_cast<uint8_t>(digit[0] - '0');
    out.source = source;
    out.writer = writer;
    out.strokes.clear();
    for (const std::string_view stroke : split(fields[3], ';')) {
        const std::size_t number = out.strokes.size() + 1;
        // An empty field or a trailing semicolon ends here too, so a digit that is accepted has at
        // least one stroke.
        if (stroke.empty()) return "stroke " + std::to_string(number) + " has no points";
        TStroke& points = out.strokes.emplace_back();
        for (const std::string_view point : split(stroke, ' ')) {
            const std::vector<std::string_view> xy = split(point, ',');
            TPointF p;
            if (xy.size() != 2 || !coordinate(xy[0], p.x) || !coordinate(xy[1], p.y))
                return "stroke " + std::to_string(number) + ": '" + std::string(point) + "' is not a point x,y";
            points.push_back(p);
        }
    }
    return {};
}

}  // namespace

std::vector<TRealDigit> readRealDigits(std::istream& in, const std::string& name)
{
    std::vector<TRealDigit> digits;
    std::string line;
    const auto fail = [&](std::size_t number, const std::string& why) {
        throw std::runtime_error(name + ":" + std::to_string(number) + ": " + why);
    };
    if (!std::getline(in, line) || line != kHeader) fail(1, "the header is not 'digit, source, writer, strokes' separated by tabs");
    for (std::size_t number = 2; std::getline(in, line); ++number) {
        TRealDigit digit;
        if (const std::string why = parseLine(line, digit); !why.empty()) fail(number, why);
        digits.push_back(std::move(digit));
    }
    return digits;
}

std::vector<TRealDigit> readRealDigits(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return readRealDigits(in, file.string());
}

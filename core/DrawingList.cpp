/*
 * Turns lists of drawings into tab-separated text and back, one drawing a line below a header
 * line. Inputs are written as whole numbers out of kInputScale and divided again on reading, so a
 * list comes back with exactly the floats it was written from. Reading runs from parseDrawings,
 * which splits the lines, to parseLine, which splits the fields; the first bad line throws and no
 * partial list is returned. Writing formats the whole text before the file is touched.
 */
#include "DrawingList.h"

#include <charconv>
#include <cmath>

#include "FileBytes.h"
#include "ZyxFannErrors.h"

namespace {

float inputOf(int32_t sum) { return static_cast<float>(static_cast<double>(sum) / kInputScale); }

// The whole number an input stands for; one that no glyph gives is refused.
int32_t sumOf(float input)
{
    // Rounding undoes the division's small error; converting back and comparing then refuses a
    // float that lies between two steps. The negated range test also catches NaN, before the cast
    // to an integer.
    const double scaled = std::nearbyint(static_cast<double>(input) * kInputScale);
    if (!(scaled >= 0 && scaled <= kInputScale) || inputOf(static_cast<int32_t>(scaled)) != input)
        throw Exception("図形から得られない入力値です: " + std::to_string(input));
    return static_cast<int32_t>(scaled);
}

// A field of digits only, as a whole number in [0, max]; nothing when it is not one.
bool readWhole(std::string_view field, int32_t max, int32_t& value)
{
    // Four characters cannot overflow an int32_t. from_chars accepts a minus sign, hence the lower
    // bound below, and stops quietly at the first other character, hence the check of `end`.
    if (field.empty() || field.size() > 4) return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && value >= 0 && value <= max;
}

// A field as a message quotes it: whole when short, else its start and "…", cut
// between characters, so that a damaged file never floods the memo.
std::string quotedField(std::string_view field)
{
    constexpr std::size_t kShown = 24;
    if (field.size() <= kShown) return "「" + std::string(field) + "」";
    // With one ASCII letter and then three-byte characters, byte 24 falls inside a character, so
    // the cut moves back to 22.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
    return "「" + std::string(field.substr(0, cut)) + "…」（" + std::to_string(field.size()) + " バイト）";
}

[[noreturn]] void failAt(std::size_t line, const std::string& reason)
{
    throw EFileMalformed(std::to_string(line) + " 行目: " + reason);
}

TDrawing parseLine(std::string_view text, std::size_t line)
{
    TDrawing drawing;
    std::size_t field = 0;
    for (std::size_t start = 0;; ++field) {
        const std::size_t tab = text.find('\t', start);
        const std::string_view value = text.substr(start, tab == std::string_view::npos ? tab : tab - start);
        // Checked before anything is stored, so that `inputs[field - 1]` stays within the array.
        if (field > kInputCount) failAt(line, "項目が多すぎます（数字と入力 " + std::to_string(kInputCount) + " 個です）");
        if (field == 0) {
            if (!readWhole(value, 9, drawing.digit)) failAt(line, "数字は 0 から 9 です: " + quotedField(value));
        } else {
            int32_t sum = 0;
            if (!readWhole(value, kInputScale, sum))
                failAt(line, std::to_string(field) + " 番目の入力は 0 から " + std::to_string(kInputScale) +
                                 " の整数です: " + quotedField(value));
            drawing.inputs[field - 1] = inputOf(sum);
        }
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // The loop breaks before counting the last field, so `field` is its index, which equals the
    // number of inputs: a digit and two inputs leave 2.
    if (field < kInputCount)
        failAt(line, "入力が足りません（" + std::to_string(kInputCount) + " 個のところ " + std::to_string(field) + " 個）");
    return drawing;
}

}  // namespace

std::filesystem::path rehearsalBeside(const std::filesystem::path& network)
{
    // Only the last extension is replaced: "a.b.net" gives "a.b.rehearsal".
    return std::filesystem::path(network).replace_extension(".rehearsal");
}

std::string formatDrawings(std::string_view header, std::span<const TDrawing> drawings)
{
    std::string text(header);
    text += '\n';
    for (const TDrawing& d : drawings) {
        if (d.digit < 0 || d.digit > 9) throw Exception("数字は 0 から 9 です: " + std::to_string(d.digit));
        text += std::to_string(d.digit);
        for (const float input : d.inputs) text += '\t' + std::to_string(sumOf(input));
        text += '\n';
    }
    return text;
}

std::vector<TDrawing> parseDrawings(std::string_view header, std::string_view text)
{
    // Editors may begin a UTF-8 file with a byte-order mark and end it with blank lines; neither is a drawing.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (text.ends_with("\n\n") || text.ends_with("\n\r\n")) text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    std::vector<TDrawing> drawings;
    std::size_t line = 0;
    for (std::size_t start = 0; start < text.size();) {
        ++line;
        const std::size_t end = text.find('\n', start);
        std::string_view content = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (content.ends_with('\r')) content.remove_suffix(1);
        // A newline at the very end leaves `start` at the text's size, so no empty line follows
        // it. A blank line between drawings does reach parseLine, which refuses its empty digit.
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (line == 1) {
            if (content != header) failAt(line, "「" + std::string(header) + "」で始まるファイルではありません");
            continue;
        }
        drawings.push_back(parseLine(content, line));
    }
    if (line == 0) failAt(1, "空のファイルです（「" + std::string(header) + "」の行がありません）");
    return drawings;
}

std::vector<TDrawing> readDrawings(const std::filesystem::path& file, std::string_view header)
{
    return parseDrawings(header, ReadWholeFile(file));
}

void writeDrawings(const std::filesystem::path& file, std::string_view header, std::span<const TDrawing> drawings)
{
    WriteWholeFile(file, formatDrawings(header, drawings));
}

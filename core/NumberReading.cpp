/*
 * Reads a number by splitting the ink into digits and recognising each on a bitmap where the
 * others are white; the memo and caption functions then work from that reading alone, without the
 * bitmap.
 */
#include "NumberReading.h"

#include <algorithm>

#include "NumberFormat.h"
#include "NumberSplit.h"

TNumberReading recogniseNumber(const TBitmap& ink, const TReader& reader, std::string_view decimalSeparator)
{
    const std::vector<TDigitInk> digits = splitDigits(ink);
    TNumberReading reading;
    // Reused between passes: digitAlone() assigns the whole ink afresh before whitening the other
    // digits, so nothing of the previous pass remains.
    TBitmap alone;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digitAlone(ink, digits, i, alone);
        // Every digit holds ink, so recognise() always answers.
        TNumberDigit digit{digits[i].box, *recognise(alone, reader, decimalSeparator)};
        // An unreadable digit still takes one character, so positions in number match those in
        // digits: 2, unreadable, 6 gives "2?6".
        reading.number += digit.recognition.digit ? IntToStr(*digit.recognition.digit) : "?";
        reading.digits.push_back(std::move(digit));
    }
    return reading;
}

std::vector<std::string> numberMemoLines(const TNumberReading& reading, std::string_view decimalSeparator)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < reading.digits.size(); ++i) {
        const TRecognition& r = reading.digits[i].recognition;
        const std::string place = IntToStr(int32_t(i + 1)) + " 桁目　";
        lines.push_back(place + (r.digit ? memoLine(*r.digit, r.outputs[std::size_t(*r.digit)], decimalSeparator) : "判定できません"));
    }
    return lines;
}

std::string numberCaption(const TNumberReading& reading)
{
    const bool named = std::all_of(reading.digits.begin(), reading.digits.end(),
                                   [](const TNumberDigit& d) { return d.recognition.digit.has_value(); });
    return named ? verdictCaption(reading.number) : kUnusableScoresCaption;
}

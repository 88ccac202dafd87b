#include "NumberReading.h"

#include "NumberFormat.h"
#include "NumberSplit.h"

TNumberReading recogniseNumber(const TBitmap& ink, const TZyxFann& net, std::string_view decimalSeparator)
{
    const std::vector<TDigitInk> digits = splitDigits(ink);
    TNumberReading reading;
    TBitmap alone;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digitAlone(ink, digits, i, alone);
        // Every digit holds ink, so recognise() always answers.
        TNumberDigit digit{digits[i].box, *recognise(alone, net, decimalSeparator)};
        reading.number += digit.recognition.digit ? IntToStr(*digit.recognition.digit) : "?";
        reading.digits.push_back(std::move(digit));
    }
    return reading;
}

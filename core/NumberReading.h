#pragma once
// "認証" for a number: each digit the split finds is read by recognise() on
// an ink bitmap holding that digit alone, so a drawing of one digit reads
// exactly as it always has.
#include <string>
#include <string_view>
#include <vector>

#include "Bitmap.h"
#include "Recognition.h"

struct TNumberDigit {
    TRect box;  // in ink bitmap pixels
    TRecognition recognition;
};

struct TNumberReading {
    std::vector<TNumberDigit> digits;  // left to right; none when nothing is drawn
    std::string number;                // the digits read, "?" for one whose scores name no digit
};

TNumberReading recogniseNumber(const TBitmap& ink, const TZyxFann& net, std::string_view decimalSeparator);

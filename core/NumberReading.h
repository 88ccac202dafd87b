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

TNumberReading recogniseNumber(const TBitmap& ink, const TReader& reader, std::string_view decimalSeparator);

// The memo's lines for a number, one a digit, left to right: its place, the
// digit read and its score, "2 桁目　0 : 0.873".
std::vector<std::string> numberMemoLines(const TNumberReading& reading, std::string_view decimalSeparator);

// The label's caption, "2026を描きましたよね？"; when a digit's scores name
// no digit, the caption that says so.
std::string numberCaption(const TNumberReading& reading);

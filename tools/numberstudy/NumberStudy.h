#pragma once
// Numbers written by real people, measured: two to four digits of one
// person's real pen strokes side by side, spaced and sized as people write
// numbers in the 420 x 420 area, drawn with the window's pen and read as the
// window reads a number; and single digits read as numbers.
#include <array>
#include <cstdint>
#include <span>

#include "RealStrokes.h"

class TZyxFann;

// The ink gap between neighbouring digits' boxes, as a share of the number's
// height, drawn evenly from this range; a negative gap overlaps the boxes.
struct TNumberSpacing {
    float least = 0.02f;
    float most = 0.6f;
};

constexpr int32_t kLongestNumber = 4;

struct TNumberTally {
    int32_t numbers = 0;
    int32_t readWhole = 0;      // every digit read right, and no more
    int32_t rightCount = 0;     // split into as many digits as were written
    int32_t digits = 0;         // written in these numbers
    int32_t digitsRight = 0;    // read right in place, in numbers split into the right count
    int32_t aloneRight = 0;     // the same digits, each drawn alone at its size, read right
};

// Tallies by length (2 to kLongestNumber), `each` numbers of every length,
// each number from its own seed.
std::array<TNumberTally, kLongestNumber + 1> studyNumbers(const TZyxFann& net, std::span<const TRealDigit> digits,
                                                          int32_t each, const TNumberSpacing& spacing, uint64_t seed);

struct TSingleTally {
    int32_t drawings = 0;
    int32_t oneDigit = 0;    // read as exactly one digit
    int32_t sameScores = 0;  // and with recognise()'s scores, bit for bit
};

// Every digit drawn alone as the held-out figures are measured (100 to 420
// pixels tall, anywhere), read as a number.
TSingleTally studySingles(const TZyxFann& net, std::span<const TRealDigit> digits, uint64_t seed);

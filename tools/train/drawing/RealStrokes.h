#pragma once
// Real handwritten digits as pen strokes (UNIPEN and pendigits, through the
// tables in shared/data): the reader. WriterSplit.h keeps some writers
// out of training.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "StrokePen.h"

// Where the tables lie from a clone's root, with shared/ beside the clone.
inline constexpr char kRealDigitsTable[] = "../shared/data/unipen-digits/digits.tsv";
// 30 writers of another place and tablet, their points far apart (SparseStrokes.h).
inline constexpr char kPenDigitsTable[] = "../shared/data/pendigits-tra/digits.tsv";

struct TRealDigit {
    uint8_t digit = 0;
    std::string source;  // the contributing site, "aga"
    std::string writer;  // "aga/amywldrp"
    // As written, x to the right, y downwards, the table's numbers over 100:
    // millimetres for UNIPEN, hundredths of the tablet's units for pendigits;
    // drawing fits the strokes to the size drawn, so only their shape counts.
    TStrokes strokes;
};

// Reads the table (header "digit<TAB>source<TAB>writer<TAB>strokes", then one
// digit a line); raises std::runtime_error naming the line and what is wrong
// with it. `name` is what the message calls the input.
std::vector<TRealDigit> readRealDigits(std::istream& in, const std::string& name);
std::vector<TRealDigit> readRealDigits(const std::filesystem::path& file);

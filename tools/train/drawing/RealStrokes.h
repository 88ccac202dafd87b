#pragma once
// Real handwritten digits as pen strokes (UNIPEN, through the table in
// shared/data/unipen-digits): the reader. WriterSplit.h keeps some writers
// out of training.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "StrokePen.h"

// Where the table lies from a clone's root, with shared/ beside the clone.
inline constexpr char kRealDigitsTable[] = "../shared/data/unipen-digits/digits.tsv";

struct TRealDigit {
    uint8_t digit = 0;
    std::string source;  // the contributing site, "aga"
    std::string writer;  // "aga/amywldrp"
    TStrokes strokes;    // as written, in millimetres, x to the right, y downwards
};

// Reads the table (header "digit<TAB>source<TAB>writer<TAB>strokes", then one
// digit a line); raises std::runtime_error naming the line and what is wrong
// with it. `name` is what the message calls the input.
std::vector<TRealDigit> readRealDigits(std::istream& in, const std::string& name);
std::vector<TRealDigit> readRealDigits(const std::filesystem::path& file);

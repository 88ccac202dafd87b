#pragma once
// How a network reads real pen strokes of writers it never trained on: per
// digit, per source, per writer, per size band and per digit in each band,
// as text.
#include <array>
#include <map>
#include <span>
#include <string>

#include "Evaluation.h"
#include "RealDrawing.h"
#include "Scores.h"

class TZyxFann;

struct TRealScores {
    TConfusion confusion;
    std::map<std::string, TScore> sources;
    std::map<std::string, TScore> writers;  // by person (WriterSplit.h)
    TSizeScores sizes;
    std::array<TSizeScores, kOutputCount> digitSizes;  // by true digit

    // Each writer's share read right, averaged over the writers: a writer of
    // many digits weighs no more than one of few.
    double writerMean() const;
};

// `digits` are the ones the samples were drawn from.
TRealScores scoreReal(TZyxFann& net, std::span<const TRealSample> samples, std::span<const TRealDigit> digits);

// The confusion text, then the mean over writers, a line per source, per
// writer (weakest first) and per size band, and a table of digit by size.
std::string realText(const TRealScores& scores);

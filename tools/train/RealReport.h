#pragma once
// How a network reads real pen strokes of writers it never trained on: per
// digit, per source and per size band, as text.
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
    TSizeScores sizes;
};

// `digits` are the ones the samples were drawn from.
TRealScores scoreReal(TZyxFann& net, std::span<const TRealSample> samples, std::span<const TRealDigit> digits);

// The confusion text, then a line per source and per size band.
std::string realText(const TRealScores& scores);

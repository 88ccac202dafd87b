#pragma once
// How a network reads the style drawings: per digit, per handwriting style
// and per size band, as text.
#include <span>
#include <string>
#include <vector>

#include "Evaluation.h"
#include "Scores.h"
#include "StyleDrawing.h"

class TZyxFann;

struct TStyleScores {
    TConfusion confusion;
    std::vector<TScore> models;  // by index into strokeModels()
    TSizeScores sizes;
};

TStyleScores scoreStyles(TZyxFann& net, std::span<const TStyleSample> samples);

// The confusion text, then a line per style and per size band.
std::string styleText(const TStyleScores& scores);

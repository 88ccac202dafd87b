#pragma once
// How a network reads the style drawings: per digit, per handwriting style
// and per size band, as text.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Evaluation.h"
#include "StyleDrawing.h"

class TZyxFann;

struct TScore {
    int32_t correct = 0;
    int32_t total = 0;
    double accuracy() const { return total ? double(correct) / total : 0.0; }
};

// Ink heights in pixels: each band from its number up to the next one's.
constexpr std::array<int32_t, 4> kSizeBands{60, 160, 260, 421};

struct TStyleScores {
    TConfusion confusion;
    std::vector<TScore> models;  // by index into strokeModels()
    std::array<TScore, kSizeBands.size() - 1> bands{};
};

TStyleScores scoreStyles(TZyxFann& net, std::span<const TStyleSample> samples);

// The confusion text, then a line per style and per size band.
std::string styleText(const TStyleScores& scores);

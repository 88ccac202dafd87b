#pragma once
// Share of drawings read right, counted by group (a style, a source, a size
// band), and the report lines for them.
#include <array>
#include <cstdint>
#include <string>

struct TScore {
    int32_t correct = 0;
    int32_t total = 0;
    double accuracy() const { return total ? double(correct) / total : 0.0; }
    void add(bool right) { correct += right, ++total; }
};

// Ink heights in pixels: each band from its number up to the next one's.
constexpr std::array<int32_t, 4> kSizeBands{60, 160, 260, 421};

struct TSizeScores {
    std::array<TScore, kSizeBands.size() - 1> bands{};
    // Counts a drawing in its band; heights outside the bands count in the nearest.
    void add(int32_t height, bool right);
};

// "  name   98.50 % (197 of 200)"
std::string scoreLine(const std::string& name, const TScore& score);
// A line per band, under a heading.
std::string sizeText(const TSizeScores& sizes);

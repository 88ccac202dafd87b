#pragma once
// Thinning a binary shape to its one-pixel centre line (Zhang and Suen's
// two-pass method), keeping its connectivity and its end points.
#include <cstdint>
#include <vector>

struct TBinaryImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> cells;  // row by row, 1 ink, 0 background

    TBinaryImage(int32_t w, int32_t h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h, 0) {}
    // Outside the image counts as background.
    uint8_t at(int32_t x, int32_t y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : cells[static_cast<std::size_t>(y) * width + x];
    }
    void set(int32_t x, int32_t y, uint8_t v) { cells[static_cast<std::size_t>(y) * width + x] = v; }
};

void thin(TBinaryImage& image);

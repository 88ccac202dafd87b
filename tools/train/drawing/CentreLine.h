#pragma once
// The centre line of a greyscale digit scan: upscaled, binarised, thinned,
// and given back as short segments between neighbouring centre-line pixels,
// ready to be redrawn with a pen.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct TPointF {
    float x = 0;
    float y = 0;
};

struct TCentreLine {
    std::vector<TPointF> points;  // in the scan's pixel units
    std::vector<std::pair<int32_t, int32_t>> segments;  // indices into points
};

// grey: rows x cols bytes, 0 background to 255 ink.
TCentreLine centreLine(std::span<const uint8_t> grey, int32_t cols, int32_t rows);

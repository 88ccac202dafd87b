// Exact area averaging. Along one axis, with the source length s reduced to
// the target length d, target cell i spans [i*s, (i+1)*s) and source cell j
// spans [j*d, (j+1)*d) in units of 1/d source pixel; their overlaps are the
// integer weights. Every target cell's weights add up to s, so the sum of
// weights over a target pixel is s_x * s_y. Working with "ink" (255 minus the
// value) lets the white outside the source bitmap drop out of the sums.
#include "Halftone.h"

#include <algorithm>
#include <vector>

#include "Bitmap.h"
#include "RasterMath.h"

namespace {

struct TWeight {
    int32_t target;  // target cell
    int32_t source;  // source cell, relative to the source rectangle's start
    int64_t weight;  // overlap in units of 1/d
};

// The non-zero weights between `targetLength` target cells and the source
// cells start..start+sourceLength-1 that lie in 0..available-1.
std::vector<TWeight> axisWeights(int32_t targetLength, int32_t start, int32_t sourceLength, int32_t available)
{
    const int64_t s = sourceLength;
    const int64_t d = targetLength;
    const int64_t first = std::max<int64_t>(0, -int64_t{start});
    const int64_t last = std::min<int64_t>(s, int64_t{available} - start) - 1;
    std::vector<TWeight> weights;
    for (int64_t j = first; j <= last; ++j) {
        for (int64_t i = j * d / s; i < d && i * s < (j + 1) * d; ++i) {
            const int64_t overlap = std::min((i + 1) * s, (j + 1) * d) - std::max(i * s, j * d);
            weights.push_back({int32_t(i), int32_t(j), overlap});
        }
    }
    return weights;
}

}  // namespace

void stretchHalftone(TBitmap& target, const TBitmap& source, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const int32_t dw = target.Width();
    const int32_t dh = target.Height();
    if (width <= 0 || height <= 0 || dw == 0 || dh == 0) return;

    const std::vector<TWeight> columns = axisWeights(dw, left, width, source.Width());
    const std::vector<TWeight> rows = axisWeights(dh, top, height, source.Height());
    std::vector<int64_t> rowInk(std::size_t(dw) * 3);
    std::vector<Int128> ink(std::size_t(dw) * dh * 3);
    int32_t summedRow = -1;
    for (const TWeight& r : rows) {
        if (r.source != summedRow) {  // one horizontal pass per source row
            summedRow = r.source;
            std::fill(rowInk.begin(), rowInk.end(), 0);
            const uint8_t* line = source.ScanLine(top + r.source);
            for (const TWeight& c : columns) {
                const uint8_t* pixel = line + (int64_t{left} + c.source) * 3;
                int64_t* sum = &rowInk[std::size_t(c.target) * 3];
                for (int channel = 0; channel < 3; ++channel) sum[channel] += c.weight * (255 - pixel[channel]);
            }
        }
        Int128* sum = &ink[std::size_t(r.target) * dw * 3];
        for (std::size_t k = 0; k < rowInk.size(); ++k) sum[k] += Int128(r.weight) * rowInk[k];
    }

    // value = 255 - ink / area, rounded to nearest with ties up.
    const Int128 area = Int128(width) * height;
    for (int32_t y = 0; y < dh; ++y) {
        uint8_t* line = target.ScanLine(y);
        const Int128* sum = &ink[std::size_t(y) * dw * 3];
        for (int32_t k = 0; k < dw * 3; ++k) line[k] = uint8_t((2 * (255 * area - sum[k]) + area) / (2 * area));
    }
}

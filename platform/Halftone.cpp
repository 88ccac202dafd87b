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
#include "WhitePixels.h"

namespace {

// The source cells under one target cell that lie inside the source bitmap,
// relative to the source rectangle: the end cells may be partly covered and
// carry their own weights; the cells between weigh d each, so they are summed
// first and multiplied once.
struct TCell {
    int64_t first = 0;
    int64_t last = -1;  // no source cell while last < first
    int64_t firstWeight = 0;
    int64_t lastWeight = 0;
};

std::vector<TCell> axisCells(int32_t targetLength, int32_t start, int32_t sourceLength, int32_t available)
{
    const int64_t s = sourceLength;
    const int64_t d = targetLength;
    const int64_t inFirst = std::max<int64_t>(0, -int64_t{start});
    const int64_t inLast = std::min<int64_t>(s, int64_t{available} - start) - 1;
    std::vector<TCell> cells(static_cast<std::size_t>(targetLength));
    for (int64_t i = 0; i < d; ++i) {
        const int64_t lo = i * s, hi = (i + 1) * s;
        const auto weight = [&](int64_t j) { return std::min(hi, (j + 1) * d) - std::max(lo, j * d); };
        TCell& cell = cells[std::size_t(i)];
        cell.first = std::max(lo / d, inFirst);
        cell.last = std::min((hi - 1) / d, inLast);
        if (cell.last < cell.first) continue;
        cell.firstWeight = weight(cell.first);
        cell.lastWeight = weight(cell.last);
    }
    return cells;
}

// Ink of the source rectangle's row (already offset to the rectangle's left
// edge), per target column and channel, weighted along x.
void inkOfRow(const uint8_t* row, const std::vector<TCell>& columns, int64_t d, std::vector<int64_t>& ink)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TCell& cell = columns[i];
        int64_t* sum = &ink[3 * i];
        std::fill(sum, sum + 3, 0);
        if (cell.last < cell.first) continue;
        int64_t between[3] = {0, 0, 0};  // one accumulator per channel keeps the loop tight
        const uint8_t* end = row + 3 * cell.last;
        for (const uint8_t* p = row + 3 * (cell.first + 1); p < end;) {
            if (end - p >= 3 * kWhiteRunPixels && eightWhitePixels(p)) {
                p += 3 * kWhiteRunPixels;  // white paper carries no ink
                continue;
            }
            for (const uint8_t* stop = std::min(end, p + 3 * kWhiteRunPixels); p < stop; p += 3) {
                between[0] += 255 - p[0];
                between[1] += 255 - p[1];
                between[2] += 255 - p[2];
            }
        }
        const uint8_t* first = row + 3 * cell.first;
        const uint8_t* last = row + 3 * cell.last;
        for (int c = 0; c < 3; ++c) {
            sum[c] = d * between[c] + cell.firstWeight * (255 - first[c]);
            if (cell.last != cell.first) sum[c] += cell.lastWeight * (255 - last[c]);
        }
    }
}

}  // namespace

void stretchHalftone(TBitmap& target, const TBitmap& source, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const int32_t dw = target.Width();
    const int32_t dh = target.Height();
    if (width <= 0 || height <= 0 || dw == 0 || dh == 0) return;

    const std::vector<TCell> columns = axisCells(dw, left, width, source.Width());
    const std::vector<TCell> rows = axisCells(dh, top, height, source.Height());
    const std::size_t values = std::size_t(dw) * 3;
    // A source row on the border of two target rows serves both: keep the last one.
    std::vector<int64_t> rowInk(values);
    int64_t inkedRow = -1;
    const auto inkOf = [&](int64_t r) -> const std::vector<int64_t>& {
        if (r != inkedRow) {
            inkOfRow(source.ScanLine(int32_t(top + r)) + 3 * int64_t{left}, columns, dw, rowInk);
            inkedRow = r;
        }
        return rowInk;
    };

    const Int128 area = Int128(width) * height;
    std::vector<Int128> between(values), ink(values);
    for (int32_t k = 0; k < dh; ++k) {
        const TCell& cell = rows[std::size_t(k)];
        std::fill(ink.begin(), ink.end(), 0);
        if (cell.first <= cell.last) {
            std::fill(between.begin(), between.end(), 0);
            for (int64_t r = cell.first + 1; r < cell.last; ++r) {
                const std::vector<int64_t>& rowSums = inkOf(r);
                for (std::size_t v = 0; v < values; ++v) between[v] += rowSums[v];
            }
            for (std::size_t v = 0; v < values; ++v) ink[v] = between[v] * dh + Int128(cell.firstWeight) * inkOf(cell.first)[v];
            if (cell.last != cell.first)
                for (std::size_t v = 0; v < values; ++v) ink[v] += Int128(cell.lastWeight) * inkOf(cell.last)[v];
        }
        // value = 255 - ink / area, rounded to nearest with ties up
        uint8_t* line = target.ScanLine(k);
        for (std::size_t v = 0; v < values; ++v) line[v] = uint8_t((2 * (255 * area - ink[v]) + area) / (2 * area));
    }
}

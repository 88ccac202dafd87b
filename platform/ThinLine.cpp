// Bresenham's line in closed form: along the major axis, step i (0 <= i < n)
// sits floor((2*i*m + n - 1) / (2*n)) steps along the minor axis, where n and
// m are the major and minor lengths. Being a formula, the steps that land in
// the bitmap are found by solving for i, not by walking from a far-away start.
#include <algorithm>
#include <cstdlib>

#include "Raster.h"
#include "RasterMath.h"

namespace {

struct TAxis {
    int64_t start;  // coordinate of the first pixel
    int64_t step;   // +1 or -1
    int64_t limit;  // bitmap size along this axis
};

// The steps, relative to the start, whose coordinate lies in 0..limit-1.
TSpan visibleOffsets(const TAxis& axis)
{
    if (axis.step > 0) return {-axis.start, axis.limit - 1 - axis.start};
    return {axis.start - (axis.limit - 1), axis.start};
}

class TBresenham {
public:
    TBresenham(int64_t major, int64_t minor) : FMajor(major), FMinor(minor) {}

    // First step i whose minor offset is at least k.
    Int128 firstReaching(int64_t k) const { return ceilDiv(Int128(2) * k * FMajor - FMajor + 1, Int128(2) * FMinor); }

    // Steps i (within 0..n-1) whose minor offset lies in `offsets`.
    TSpan stepsWithin(TSpan offsets) const
    {
        if (FMinor == 0) return offsets.First <= 0 && 0 <= offsets.Last ? TSpan{0, FMajor - 1} : TSpan{};
        const Int128 first = std::max<Int128>(0, firstReaching(offsets.First));
        const Int128 last = std::min<Int128>(FMajor - 1, firstReaching(offsets.Last + 1) - 1);
        if (last < first) return {};
        return {int64_t(first), int64_t(last)};
    }

    // Minor offset of step i and the remainder the next steps carry on from.
    void seek(int64_t i, int64_t& offset, int64_t& remainder) const
    {
        const Int128 numerator = Int128(2) * i * FMinor + FMajor - 1;
        offset = int64_t(numerator / (2 * FMajor));
        remainder = int64_t(numerator % (2 * FMajor));
    }

private:
    int64_t FMajor;
    int64_t FMinor;
};

}  // namespace

void thinLineRuns(int32_t width, int32_t height, TPoint from, TPoint to, const TRunSink& sink)
{
    const int64_t dx = int64_t{to.X} - from.X;
    const int64_t dy = int64_t{to.Y} - from.Y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const TAxis x{from.X, dx < 0 ? -1 : 1, width};
    const TAxis y{from.Y, dy < 0 ? -1 : 1, height};
    const TAxis& major = xMajor ? x : y;
    const TAxis& minor = xMajor ? y : x;
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t m = std::min(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;

    const TBresenham line(n, m);
    const TSpan byMajor = visibleOffsets(major);
    const TSpan byMinor = line.stepsWithin(visibleOffsets(minor));
    const int64_t first = std::max({int64_t{0}, byMajor.First, byMinor.First});
    const int64_t last = std::min({n - 1, byMajor.Last, byMinor.Last});
    if (last < first) return;

    int64_t offset = 0;
    int64_t remainder = 0;
    line.seek(first, offset, remainder);
    for (int64_t i = first; i <= last;) {
        // An x-major line keeps its row for the steps until the remainder,
        // growing by 2m a step, reaches 2n (all of them when m is 0); a
        // y-major one changes row every step, so each of its runs is one pixel.
        int64_t count = 1;
        if (xMajor) count = m == 0 ? last - i + 1 : std::min((2 * n - remainder + 2 * m - 1) / (2 * m), last - i + 1);
        const int64_t a = major.start + major.step * i;
        const int64_t b = major.start + major.step * (i + count - 1);
        const int64_t across = minor.start + minor.step * offset;
        if (xMajor)
            sink(int32_t(across), {std::min(a, b), std::max(a, b)});
        else
            sink(int32_t(a), {across, across});
        i += count;
        remainder += count * 2 * m;
        if (remainder >= 2 * n) {
            remainder -= 2 * n;
            ++offset;
        }
    }
}

TRect drawThinLine(TBitmap& bitmap, TPoint from, TPoint to, TColor color)
{
    TRect changed;
    thinLineRuns(bitmap.Width(), bitmap.Height(), from, to,
                 [&](int32_t y, TSpan span) { changed = unite(changed, fillSpan(bitmap, y, span, color)); });
    return changed;
}

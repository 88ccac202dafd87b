// A wide pen covers the pixels whose centres lie within width/2 of the
// segment: a capsule. A centre exactly width/2 away counts on one side only
// (onCountedSide), so odd widths come out exactly as wide as asked. Each row of the capsule is one run of pixels. A
// floating-point estimate, made a pixel too generous, brackets the run; the
// exact integer test then trims its ends, so ties on the boundary are decided
// exactly whatever the coordinates.
#include <algorithm>
#include <cmath>

#include "Raster.h"
#include "RasterMath.h"

namespace {

struct TInterval {
    double lo = 1.0;
    double hi = 0.0;  // empty while lo > hi
};

TInterval hull(TInterval a, TInterval b)
{
    if (a.lo > a.hi) return b;
    if (b.lo > b.hi) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

TInterval ordered(double a, double b) { return {std::min(a, b), std::max(a, b)}; }

class TCapsule {
public:
    TCapsule(TPoint a, TPoint b, int32_t width)
        : FAx(a.X), FAy(a.Y), FDx(int64_t{b.X} - a.X), FDy(int64_t{b.Y} - a.Y), FWidth(width),
          FLength(std::hypot(double(FDx), double(FDy)))
    {
    }

    // Rows whose pixel centres lie within the capsule's vertical reach.
    TSpan rows() const
    {
        const int64_t top = std::min(FAy, FAy + FDy);
        const int64_t bottom = std::max(FAy, FAy + FDy);
        return {int64_t(ceilDiv(2 * top - FWidth - 1, 2)), int64_t(floorDiv(2 * bottom + FWidth - 1, 2))};
    }

    // Centre x-coordinates on the line y that lie within `radius` of the
    // segment, by floating point.
    TInterval estimate(double y, double radius) const
    {
        const double ax = double(FAx), ay = double(FAy), dx = double(FDx), dy = double(FDy);
        return hull(hull(disc(ax, ay, y, radius), disc(ax + dx, ay + dy, y, radius)), band(y, radius));
    }

    // Whether the centre of pixel (px, py) lies within width/2 of the segment,
    // in doubled coordinates so that everything is an integer.
    bool covers(int64_t px, int64_t py) const
    {
        const Int128 u = 2 * px + 1 - 2 * FAx;
        const Int128 v = 2 * py + 1 - 2 * FAy;
        const Int128 along = u * FDx + v * FDy;  // twice the projection on the segment
        const Int128 length2 = Int128(FDx) * FDx + Int128(FDy) * FDy;
        if (along <= 0) return inDisc(u, v);
        if (along >= 2 * length2) return inDisc(u - 2 * FDx, v - 2 * FDy);
        const Int128 cross = u * FDy - v * FDx;  // twice the distance times the length, signed by side
        const UInt128 across = magnitude(cross);
        const int edge = compareProducts(across, across, UInt128(FWidth) * UInt128(FWidth), UInt128(length2));
        // The offset from the segment points along (dy, -dx) times the cross product's sign.
        const int side = cross > 0 ? 1 : -1;
        return edge < 0 || (edge == 0 && onCountedSide(side * sign(FDy), -side * sign(FDx)));
    }

private:
    static int sign(int64_t v) { return (v > 0) - (v < 0); }

    bool inDisc(Int128 u, Int128 v) const
    {
        if (magnitude(u) > UInt128(FWidth) || magnitude(v) > UInt128(FWidth)) return false;
        const Int128 d2 = u * u + v * v, w2 = Int128(FWidth) * FWidth;
        return d2 < w2 || (d2 == w2 && onCountedSide(u, v));
    }

    static TInterval disc(double cx, double cy, double y, double radius)
    {
        const double dy = y - cy;
        if (std::abs(dy) > radius) return {};
        const double half = std::sqrt(radius * radius - dy * dy);
        return {cx - half, cx + half};
    }

    // The part between the perpendiculars through the two end points.
    TInterval band(double y, double radius) const
    {
        const double ax = double(FAx), dx = double(FDx), dy = double(FDy);
        const double v = y - double(FAy);
        if (FDy == 0) return std::abs(v) <= radius ? ordered(ax, ax + dx) : TInterval{};
        const double reach = radius * FLength;
        const TInterval across = ordered(ax + (v * dx - reach) / dy, ax + (v * dx + reach) / dy);
        if (FDx == 0) {
            const double along = v * dy;
            return along >= 0 && along <= dy * dy ? across : TInterval{};
        }
        const TInterval along = ordered(ax - v * dy / dx, ax + (dx * dx + dy * dy - v * dy) / dx);
        return {std::max(across.lo, along.lo), std::min(across.hi, along.hi)};
    }

    int64_t FAx, FAy, FDx, FDy;
    int32_t FWidth;
    double FLength;
};


// The pixels of row py within `run` that the capsule covers, which lie side
// by side as the capsule is convex. A close estimate of the row's ends is where
// the exact test starts; a long, nearly flat stroke's rows are hundreds of
// pixels wider than the covered run, and the slack is not walked unless the
// estimate misses.
TSpan coveredRun(const TCapsule& capsule, int64_t py, TSpan run, TInterval close)
{
    const auto column = [&](double rounded) { return int64_t(std::clamp(rounded, double(run.First), double(run.Last))); };
    int64_t first = close.lo > close.hi ? run.First : column(std::ceil(close.lo - 0.5));
    if (capsule.covers(first, py)) {
        while (first > run.First && capsule.covers(first - 1, py)) --first;
    } else {
        while (first <= run.Last && !capsule.covers(first, py)) ++first;
        // Past the run without meeting it: the estimate missed, so look from the start.
        if (first > run.Last)
            for (first = run.First; first <= run.Last && !capsule.covers(first, py);) ++first;
    }
    if (first > run.Last) return {};
    int64_t last = close.lo > close.hi ? run.Last : std::max(first, column(std::floor(close.hi - 0.5)));
    if (capsule.covers(last, py)) {
        while (last < run.Last && capsule.covers(last + 1, py)) ++last;
    } else {
        while (!capsule.covers(last, py)) --last;  // stops at `first` at the latest
    }
    return {first, last};
}

}  // namespace

void wideLineRuns(int32_t width, int32_t height, TPoint from, TPoint to, int32_t penWidth, const TRunSink& sink)
{
    const TCapsule capsule(from, to, penWidth);
    const TSpan rows = capsule.rows();
    const int64_t lastColumn = int64_t{width} - 1;
    // A pixel of slack absorbs the estimate's rounding; the exact test trims it.
    const double radius = penWidth / 2.0 + 1.0;
    for (int64_t py = std::max<int64_t>(rows.First, 0); py <= std::min<int64_t>(rows.Last, int64_t{height} - 1); ++py) {
        const TInterval centres = capsule.estimate(double(py) + 0.5, radius);
        if (centres.lo > centres.hi) continue;
        TSpan run{int64_t(std::ceil(std::clamp(centres.lo - 0.5, -1.0, double(lastColumn) + 1.0))),
                  int64_t(std::floor(std::clamp(centres.hi - 0.5, -1.0, double(lastColumn) + 1.0)))};
        run.First = std::max<int64_t>(run.First, 0);
        run.Last = std::min(run.Last, lastColumn);
        if (run.isEmpty()) continue;
        run = coveredRun(capsule, py, run, capsule.estimate(double(py) + 0.5, penWidth / 2.0));
        if (!run.isEmpty()) sink(int32_t(py), run);
    }
}

TRect drawWideLine(TBitmap& bitmap, TPoint from, TPoint to, int32_t width, TColor color)
{
    TRect changed;
    wideLineRuns(bitmap.Width(), bitmap.Height(), from, to, width,
                 [&](int32_t y, TSpan span) { changed = unite(changed, fillSpan(bitmap, y, span, color)); });
    return changed;
}

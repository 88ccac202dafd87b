#include "WriterVariety.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves the middle of the box along each axis while the edges stay put:
// v becomes v + k v (size - v) / size, which stays within the box for |k| < 1.
void reproportioned(TStrokes& strokes, float k, float m)
{
    float width = 0, height = 0;
    for (const TStroke& stroke : strokes)
        for (const TPointF p : stroke) width = std::max(width, p.x), height = std::max(height, p.y);
    for (TStroke& stroke : strokes)
        for (TPointF& p : stroke) {
            if (height > 1e-3f) p.y += k * p.y * (height - p.y) / height;
            if (width > 1e-3f) p.x += m * p.x * (width - p.x) / width;
        }
}

TStrokes joined(const TStrokes& strokes, float gap, TRandom& r)
{
    TStrokes out{strokes.front()};
    for (std::size_t k = 1; k < strokes.size(); ++k) {
        const TPointF end = out.back().back(), start = strokes[k].front();
        if (std::hypot(end.x - start.x, end.y - start.y) < gap && r.uniform(0, 1) < 0.5f)
            out.back().insert(out.back().end(), strokes[k].begin(), strokes[k].end());
        else
            out.push_back(strokes[k]);
    }
    return out;
}

// A stroke of enough points may be lifted somewhere inside and put down again
// where it was lifted.
TStrokes split(const TStrokes& strokes, float share, TRandom& r)
{
    TStrokes out;
    for (const TStroke& stroke : strokes) {
        if (stroke.size() > 8 && r.uniform(0, 1) < share) {
            const std::ptrdiff_t at = 2 + static_cast<std::ptrdiff_t>(r.below(stroke.size() - 4));
            out.emplace_back(stroke.begin(), stroke.begin() + at + 1);
            out.emplace_back(stroke.begin() + at, stroke.end());
        } else {
            out.push_back(stroke);
        }
    }
    return out;
}

}  // namespace

TStrokes withWriterVariety(TStrokes strokes, TRandom& r, const TWriterVariety& v)
{
    const float k = r.uniform(-v.proportions, v.proportions), m = r.uniform(-v.proportions, v.proportions);
    reproportioned(strokes, k, m);
    strokes = split(joined(strokes, v.joinGap, r), v.splitShare, r);
    for (TStroke& stroke : strokes) {
        const float atStart = r.uniform(-v.closure, v.closure);
        stroke = extended(stroke, atStart, r.uniform(-v.closure, v.closure));
    }
    return strokes;
}

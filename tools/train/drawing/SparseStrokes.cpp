#include "SparseStrokes.h"

#include <algorithm>
#include <cmath>

namespace {

// Points on the curve between two of the stroke's points; the drawing
// samples it again as the mouse would, so this only needs to look round.
constexpr int kStepsEach = 8;

float distance(TPointF a, TPointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

TPointF mix(TPointF a, float wa, TPointF b, float wb) { return {a.x * wa + b.x * wb, a.y * wa + b.y * wb}; }

// Barry and Goldman's form of Catmull-Rom between p1 and p2 at knot t, the
// knots spaced by the square root of the distance between the points.
TPointF centripetal(const TPointF p[4], const float k[4], float t)
{
    const auto between = [&](TPointF a, TPointF b, float ka, float kb) {
        return mix(a, (kb - t) / (kb - ka), b, (t - ka) / (kb - ka));
    };
    const TPointF a1 = between(p[0], p[1], k[0], k[1]), a2 = between(p[1], p[2], k[1], k[2]),
                  a3 = between(p[2], p[3], k[2], k[3]);
    const TPointF b1 = between(a1, a2, k[0], k[2]), b2 = between(a2, a3, k[1], k[3]);
    return between(b1, b2, k[1], k[2]);
}

}  // namespace

TStroke smoothCurveThrough(const TStroke& points)
{
    TStroke p;
    for (const TPointF q : points)
        if (p.empty() || q.x != p.back().x || q.y != p.back().y) p.push_back(q);
    if (p.size() < 3) return p;
    // Each end continued straight on, as its own neighbour on the far side.
    p.insert(p.begin(), mix(p[0], 2, p[1], -1));
    p.push_back(mix(p[p.size() - 1], 2, p[p.size() - 2], -1));
    TStroke curve{p[1]};
    for (std::size_t i = 1; i + 2 < p.size(); ++i) {
        float k[4] = {0};
        for (int j = 1; j < 4; ++j) k[j] = k[j - 1] + std::sqrt(distance(p[i + j - 2], p[i + j - 1]));
        for (int s = 1; s <= kStepsEach; ++s)
            curve.push_back(centripetal(&p[i - 1], k, k[1] + (k[2] - k[1]) * float(s) / kStepsEach));
    }
    return curve;
}

std::vector<TRealDigit> readSparseDigits(const std::filesystem::path& file)
{
    std::vector<TRealDigit> digits = readRealDigits(file);
    for (TRealDigit& digit : digits)
        for (TStroke& stroke : digit.strokes) stroke = smoothCurveThrough(stroke);
    return digits;
}

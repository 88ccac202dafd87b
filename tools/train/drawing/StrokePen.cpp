/*
 * Reduces lines, arcs and curves to points about kStep apart or closer. Each drawing call works
 * out points on its shape and passes them to add, which fills long gaps and appends to the last
 * stroke in FStrokes. moveTo and arc can open the first stroke themselves, while lineTo and
 * curveThrough need one already begun. extended works on a copy of a finished stroke, outside the
 * pen.
 */
#include "StrokePen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kStep = 0.01f;  // of the box's height, between kept points

float distance(TPointF a, TPointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

TPointF lerp(TPointF a, TPointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Catmull-Rom between p1 and p2 with p0 and p3 as neighbours.
TPointF catmullRom(TPointF p0, TPointF p1, TPointF p2, TPointF p3, float t)
{
    const float t2 = t * t, t3 = t2 * t;
    const auto f = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// Cuts length off the stroke's front (the stroke is kept at least one point).
void cutFront(TStroke& s, float length)
{
    while (s.size() > 1 && length > 0) {
        const float d = distance(s[0], s[1]);
        if (d > length) {
            // Cutting 0.025 from points 0.01 apart drops two points, then moves the third halfway
            // to the fourth.
            s[0] = lerp(s[0], s[1], length / d);
            return;
        }
        length -= d;
        s.erase(s.begin());
    }
}

void extendFront(TStroke& s, float length)
{
    // A lone point has no direction, so a positive length leaves it as it is.
    if (s.size() < 2 || length <= 0) return cutFront(s, -length);
    // The direction over the first few points, so one short step does not decide it.
    const TPointF from = s[std::min<std::size_t>(4, s.size() - 1)];
    // The floor avoids dividing by zero when the points coincide.
    const float d = std::max(distance(s[0], from), 1e-6f);
    s.insert(s.begin(), TPointF{s[0].x + (s[0].x - from.x) / d * length, s[0].y + (s[0].y - from.y) / d * length});
}

}  // namespace

void TStrokePen::add(TPointF p)
{
    TStroke& s = FStrokes.back();
    if (!s.empty()) {
        const TPointF last = s.back();
        // A step of 0.035 gives n = 4, so three points go in between; a zero step still appends p.
        const int n = static_cast<int>(std::ceil(distance(last, p) / kStep));
        for (int i = 1; i < n; ++i) s.push_back(lerp(last, p, float(i) / float(n)));
    }
    s.push_back(p);
}

TStrokePen& TStrokePen::lift()
{
    FStrokes.emplace_back();
    return *this;
}

TStrokePen& TStrokePen::moveTo(TPointF p)
{
    // An empty stroke left by lift is reused, so no empty one stays behind.
    if (FStrokes.empty() || !FStrokes.back().empty()) lift();
    add(p);
    return *this;
}

TStrokePen& TStrokePen::lineTo(TPointF p)
{
    add(p);
    return *this;
}

TStrokePen& TStrokePen::arc(TPointF centre, float rx, float ry, float fromDegrees, float toDegrees)
{
    constexpr float kRadian = std::numbers::pi_v<float> / 180;
    const auto at = [&](float degrees) {
        return TPointF{centre.x + rx * std::cos(degrees * kRadian), centre.y + ry * std::sin(degrees * kRadian)};
    };
    if (FStrokes.empty()) lift();
    // The larger radius overestimates the length, which keeps steps short: a full turn with radii
    // 0.3 and 0.5 takes 315.
    const float length = std::abs(toDegrees - fromDegrees) * kRadian * std::max(rx, ry);
    const int n = std::max(2, static_cast<int>(std::ceil(length / kStep)));
    for (int i = 0; i <= n; ++i) add(at(fromDegrees + (toDegrees - fromDegrees) * float(i) / float(n)));
    return *this;
}

TStrokePen& TStrokePen::curveThrough(std::initializer_list<TPointF> points)
{
    std::vector<TPointF> p{FStrokes.back().back()};
    p.insert(p.end(), points.begin(), points.end());
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // At either end the missing neighbour is the end point itself, doubled.
        const TPointF before = i > 0 ? p[i - 1] : p[i], after = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        const int n = std::max(2, static_cast<int>(std::ceil(distance(p[i], p[i + 1]) / kStep)));
        for (int k = 1; k <= n; ++k) add(catmullRom(before, p[i], p[i + 1], after, float(k) / float(n)));
    }
    return *this;
}

TStroke extended(const TStroke& stroke, float atStart, float atEnd)
{
    TStroke s = stroke;
    extendFront(s, atStart);
    // Reversed, the end becomes the front; the second call sees the stroke as already changed at
    // its start.
    std::reverse(s.begin(), s.end());
    extendFront(s, atEnd);
    std::reverse(s.begin(), s.end());
    return s;
}

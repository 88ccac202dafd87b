/*
 * Places a centre line in the drawing area and inks it. The points are reshaped in units of the
 * drawing's own height, then measured again and scaled, so the fit accounts for what slant,
 * rotation and wobble did to the outline. Segments name points by index, so both steps must keep
 * the points' order and number.
 */
#include "DigitDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "InkCanvas.h"

namespace {

struct TBox {
    // Starts inside out, so the first point added sets all four sides.
    float xmin = std::numeric_limits<float>::max(), xmax = std::numeric_limits<float>::lowest();
    float ymin = std::numeric_limits<float>::max(), ymax = std::numeric_limits<float>::lowest();
    void add(TPointF p)
    {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    float width() const { return xmax - xmin; }
    float height() const { return ymax - ymin; }
};

// The hand's shape changes, in units of the drawing's own height around its centre.
std::vector<TPointF> shaped(std::span<const TPointF> points, const TDrawStyle& s)
{
    TBox box;
    for (const TPointF p : points) box.add(p);
    // The floor of 1 keeps a lone dot, which has no height, from dividing by zero.
    const float unit = std::max(box.height(), 1.0f);
    const float cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2;
    const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
    const auto& w = s.wobbleWave;
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    std::vector<TPointF> out;
    out.reserve(points.size());
    for (const TPointF p : points) {
        float x = (p.x - cx) / unit, y = (p.y - cy) / unit;
        // Order matters here: the second wave reads the x already moved by the first, and the
        // slant uses the y already moved by the second.
        x += s.wobble * std::sin(kTau * (w[0] * x + w[1] * y) + w[2]);
        y += s.wobble * std::sin(kTau * (w[3] * x + w[4] * y) + w[5]);
        x -= s.slant * y;  // y grows downwards: the top leans right for a positive slant
        out.push_back({(c * x - sn * y) * s.aspect, sn * x + c * y});
    }
    return out;
}

}  // namespace

TPoint nearestPixel(TPointF p) { return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))}; }

std::vector<TPointF> placedPoints(std::span<const TPointF> drawing, const TDrawStyle& style)
{
    std::vector<TPointF> points = shaped(drawing, style);
    TBox box;
    for (const TPointF p : points) box.add(p);
    // The pen adds half its width on every side; the drawing gets the rest.
    const float room = kDrawingAreaSize - kInkPenWidth;
    // With a 16-pixel pen the room is 404, so a style height of 240 leaves 224 for the points and
    // one of 420 is cut to 404.
    const float wanted = std::clamp(style.height - kInkPenWidth, 1.0f, room);
    // The smaller scale wins, so a wide drawing may come out shorter than its style asks.
    const float scale = std::min(wanted / std::max(box.height(), 1e-3f), room / std::max(box.width(), 1e-3f));
    const float x0 = kInkPenWidth / 2.0f + style.left * (room - scale * box.width()) - scale * box.xmin;
    const float y0 = kInkPenWidth / 2.0f + style.top * (room - scale * box.height()) - scale * box.ymin;
    for (TPointF& p : points) p = {x0 + scale * p.x, y0 + scale * p.y};
    return points;
}

void drawDigit(TDrawingArea& area, const TCentreLine& line, const TDrawStyle& style)
{
    resetInkBitmaps(area.ink, area.display, kDrawingAreaSize, kDrawingAreaSize);
    const std::vector<TPointF> points = placedPoints(line.points, style);
    const auto pixel = [&](int32_t i) { return nearestPixel(points[static_cast<std::size_t>(i)]); };
    for (const auto& [from, to] : line.segments) inkSegment(area.ink, pixel(from), pixel(to));
}

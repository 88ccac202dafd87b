/*
 * Turns stroke models into bitmaps of mouse-drawn digits, and batches of them into labelled
 * network inputs. Strokes get small errors in unit-box coordinates, are placed in pixels, then
 * sampled at uneven gaps and joined on the area's ink bitmap. Seeds pass down from batch to
 * drawing to sampling. The area is wiped for each drawing, so its ink must be read before the
 * next.
 */
#include "StyleDrawing.h"

#include <algorithm>
#include <cmath>

#include "DrawStyles.h"
#include "InkCanvas.h"
#include "Random.h"
#include "StrokeModels.h"

namespace {

// Walks the stroke, takes a mouse sample about every step pixels and joins
// the samples with the pen; the stroke's end is always a sample.
void drawMouseStroke(TBitmap& ink, std::span<const TPointF> stroke, float step, TRandom& r)
{
    TPoint last = nearestPixel(stroke.front());
    const auto sample = [&](TPointF p) {
        const TPoint now = nearestPixel(p);
        inkSegment(ink, last, now);
        last = now;
    };
    // Stays above zero, so a segment of zero length skips the loop below and its division.
    float toNext = step * r.uniform(0.7f, 1.3f);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        const TPointF a = stroke[i - 1], b = stroke[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        float along = 0;
        while (length - along >= toNext) {
            along += toNext;
            sample({a.x + (b.x - a.x) * along / length, a.y + (b.y - a.y) * along / length});
            toNext = step * r.uniform(0.7f, 1.3f);
        }
        // The unused distance carries over, so gaps run along the path whatever the point spacing:
        // with 4 pixels due and 1 left in this segment, the next sample lies 3 into the following
        // one.
        toNext -= length - along;
    }
    sample(stroke.back());
}

}  // namespace

TStrokes withHandErrors(const TStrokes& strokes, TRandom& r)
{
    TStrokes out;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        TStroke stroke = extended(strokes[k], r.uniform(-0.03f, 0.05f), r.uniform(-0.03f, 0.05f));
        // The first stroke stays put and draws no random numbers here; later ones shift relative
        // to it.
        const float dx = k ? r.uniform(-0.03f, 0.03f) : 0, dy = k ? r.uniform(-0.03f, 0.03f) : 0;
        for (TPointF& p : stroke) p = {p.x + dx, p.y + dy};
        out.push_back(std::move(stroke));
    }
    return out;
}

int32_t drawStrokes(TDrawingArea& area, const TStrokes& strokes, const TDrawStyle& style, uint64_t seed)
{
    // All strokes are placed in one call, which keeps their relative positions; ends holds where
    // each stops, so placedPoints must keep count and order.
    std::vector<TPointF> points;
    std::vector<std::size_t> ends;
    for (const TStroke& stroke : strokes) {
        points.insert(points.end(), stroke.begin(), stroke.end());
        ends.push_back(points.size());
    }
    const std::vector<TPointF> placed = placedPoints(points, style);

    resetInkBitmaps(area.ink, area.display, kDrawingAreaSize, kDrawingAreaSize);
    TRandom r(seed);
    const float step = r.uniform(3, 15);  // this drawing's mouse speed
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        drawMouseStroke(area.ink, std::span(placed).subspan(begin, end - begin), step, r);
        begin = end;
    }
    // Needs at least one point. The pen's width is added because ink reaches half of it beyond the
    // outermost centres.
    const auto [low, high] = std::minmax_element(placed.begin(), placed.end(), [](TPointF a, TPointF b) { return a.y < b.y; });
    return static_cast<int32_t>(std::lround(high->y - low->y)) + kInkPenWidth;
}

int32_t drawModel(TDrawingArea& area, const TStrokeModel& model, uint64_t seed, bool training)
{
    TRandom r(seed);
    const TStrokes strokes = withHandErrors(model.draw(r), r);
    // Either branch takes one number, so a seed gives the same strokes and sampling seed in both
    // modes.
    const TDrawStyle style = training ? trainingMouseStyle(r.next()) : mouseStyle(r.next());
    return drawStrokes(area, strokes, style, r.next());
}

std::vector<TStyleSample> renderStyleSamples(std::size_t count, uint64_t seed, bool training, const TDrawingRun& run)
{
    const std::span<const TStrokeModel> all = strokeModels();
    std::vector<TStyleSample> drawn(count);
    drawInParallel(count, run, 1, [&](TDrawingArea& area, std::size_t i) {
        const int32_t digit = static_cast<int32_t>(i % kOutputCount);
        const std::span<const TStrokeModel> models = strokeModels(digit);
        // With ten digits, i = 23 is digit 3 on turn 2, which for two models picks the first
        // again.
        const TStrokeModel& model = models[(i / kOutputCount) % models.size()];
        TStyleSample& s = drawn[i];
        s.height = drawModel(area, model, TRandom(seed, i).next(), training);
        s.drawing = {digit, inkInputs(area.ink).value()};
        // Holds only while strokeModels(digit) is a view into the same array as all.
        s.model = static_cast<int32_t>(&model - all.data());
    });
    return drawn;
}

/*
 * Draws recorded pen strokes and reads the ink back as samples. The strokes are brought to a unit
 * box, changed as another hand might write them if asked, then drawn in a style, with seeds
 * derived from the drawing's own. One work item is one drawing here, not one digit with all its
 * copies.
 */
#include "RealDrawing.h"

#include <algorithm>
#include <optional>

#include "DrawStyles.h"
#include "Random.h"
#include "StyleDrawing.h"
#include "WriterVariety.h"

namespace {

// The strokes in a box one unit tall (or wide, for the few wider than tall),
// the units the hand's errors are given in.
TStrokes inUnitBox(const TStrokes& strokes)
{
    // Needs a first stroke with a point in it; readRealDigits refuses lines that lack one.
    float xmin = strokes[0][0].x, xmax = xmin, ymin = strokes[0][0].y, ymax = ymin;
    for (const TStroke& stroke : strokes)
        for (const TPointF p : stroke)
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    // The longer side becomes 1: a digit 2 wide and 5 tall ends up 0.4 by 1. The floor keeps a
    // single dot from dividing by zero.
    const float unit = std::max({xmax - xmin, ymax - ymin, 1e-3f});
    TStrokes out = strokes;
    for (TStroke& stroke : out)
        for (TPointF& p : stroke) p = {(p.x - xmin) / unit, (p.y - ymin) / unit};
    return out;
}

}  // namespace

int32_t drawRealDigit(TDrawingArea& area, const TRealDigit& digit, bool varied, uint64_t seed)
{
    TRandom r(seed);
    TStrokes strokes = inUnitBox(digit.strokes);
    if (varied) strokes = withHandErrors(withWriterVariety(strokes, r), r);
    // The style's seed is taken from r before the sampling seed below; swapping them would change
    // the drawing a seed gives.
    const TDrawStyle style = varied ? realStyle(r.next()) : measuringStyle(r.next());
    return drawStrokes(area, strokes, style, r.next());
}

int32_t drawRealDigitInStyle(TDrawingArea& area, const TRealDigit& digit, const TDrawStyle& style, uint64_t seed)
{
    return drawStrokes(area, inUnitBox(digit.strokes), style, seed);
}

std::vector<TRealSample> renderRealSamples(std::span<const TRealDigit> digits, int32_t copies, bool varied, uint64_t seed,
                                           const TDrawingRun& run)
{
    const std::size_t each = static_cast<std::size_t>(copies), count = digits.size() * each;
    std::vector<std::optional<TRealSample>> drawn(count);
    drawInParallel(count, run, 1, [&](TDrawingArea& area, std::size_t i) {
        // With 4 copies, items 8 to 11 all draw digits[2].
        const TRealDigit& digit = digits[i / each];
        const int32_t height = drawRealDigit(area, digit, varied, TRandom(seed, i).next());
        if (const std::optional<TInputs> inputs = inkInputs(area.ink))
            drawn[i] = TRealSample{{digit.digit, *inputs}, static_cast<int32_t>(i / each), height};
    });
    std::vector<TRealSample> samples;
    samples.reserve(count);
    for (const std::optional<TRealSample>& s : drawn)
        if (s) samples.push_back(*s);
    return samples;
}

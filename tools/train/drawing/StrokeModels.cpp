#include "StrokeModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using P = TPointF;

// ---- 0: most start at the top and go round anticlockwise, some clockwise.
// A negative overlap leaves that many degrees open before the start.
TStrokes zeroFrom(TRandom& r, float width, float overlap, float start)
{
    const float rx = width / 2;
    const float turn = (r.uniform(0, 1) < 0.75f ? -1.0f : 1.0f);
    TStrokePen pen;
    pen.arc({rx, 0.5f}, rx, 0.5f, start, start + turn * (360 + std::min(overlap, 0.0f)));
    if (overlap > 0)  // the hand goes on past the start, a little inside the first round
        pen.arc({rx, 0.5f}, rx * 0.9f, 0.46f, start + turn * 360, start + turn * (360 + overlap));
    return pen.strokes();
}
TStrokes zeroOfWidth(TRandom& r, float width, float overlap) { return zeroFrom(r, width, overlap, -90 + r.uniform(-25, 25)); }
TStrokes zeroOval(TRandom& r) { return zeroOfWidth(r, r.uniform(0.5f, 0.75f), r.uniform(-15, 12)); }
TStrokes zeroRound(TRandom& r) { return zeroOfWidth(r, r.uniform(0.85f, 1.05f), r.uniform(-15, 12)); }
TStrokes zeroNarrow(TRandom& r) { return zeroOfWidth(r, r.uniform(0.22f, 0.42f), r.uniform(-15, 12)); }
TStrokes zeroOverlapping(TRandom& r) { return zeroOfWidth(r, r.uniform(0.45f, 0.8f), r.uniform(30, 80)); }
TStrokes zeroOpen(TRandom& r)
{
    // Started anywhere over the top and stopped well short of it, so a wide gap is left.
    const float width = r.uniform(0.6f, 0.95f), gap = r.uniform(25, 75);
    return zeroFrom(r, width, -gap, r.uniform(-200, 20));
}
TStrokes zeroSlashed(TRandom& r)
{
    const float width = r.uniform(0.5f, 0.8f);
    TStrokes strokes = zeroOfWidth(r, width, r.uniform(-10, 10));
    // Through the middle, mostly as / and sometimes as \ or upright, from a
    // little inside the ring to well past it.
    const float slope = r.uniform(0, 1) < 0.75f ? r.uniform(30, 80) : r.uniform(80, 140);
    const float a = slope * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    const float rx = width / 2, ry = 0.5f;
    const float ring = 1 / std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));  // centre to ring along the slash
    const float up = ring * r.uniform(0.9f, 1.6f), down = ring * r.uniform(0.9f, 1.6f);
    TStrokePen slash;
    slash.moveTo({rx + up * c, 0.5f - up * s}).lineTo({rx - down * c, 0.5f + down * s});
    strokes.push_back(slash.strokes().front());
    return strokes;
}

// ---- 1: a flag leaves the top at `angle` degrees below the horizontal.
TStrokePen oneWithFlag(float length, float angle, float lean)
{
    const float a = angle * std::numbers::pi_v<float> / 180;
    TStrokePen pen;
    pen.moveTo({-length * std::cos(a), length * std::sin(a)}).lineTo({0, 0}).lineTo({lean, 1});
    return pen;
}
TStrokes oneStem(TRandom& r)
{
    TStrokePen pen;
    pen.moveTo({0, 0}).curveThrough({{r.uniform(-0.03f, 0.03f), 0.5f}, {r.uniform(-0.06f, 0.06f), 1}});
    return pen.strokes();
}
TStrokes oneShortFlag(TRandom& r)
{
    // A flag nearly as flat as a 7's bar stays short, or the 1 is a 7.
    const float angle = r.uniform(15, 55), longest = 0.16f + 0.1f * std::clamp((angle - 15) / 20, 0.0f, 1.0f);
    return oneWithFlag(r.uniform(0.1f, longest), angle, r.uniform(-0.05f, 0.05f)).strokes();
}
TStrokes oneLongFlag(TRandom& r)
{
    return oneWithFlag(r.uniform(0.28f, 0.5f), r.uniform(40, 68), r.uniform(-0.05f, 0.05f)).strokes();
}
TStrokes oneFlagAndBase(TRandom& r)
{
    const float lean = r.uniform(-0.04f, 0.04f);
    TStrokePen pen = oneWithFlag(r.uniform(0.1f, 0.42f), r.uniform(15, 60), lean);
    const float y = 1 + r.uniform(-0.02f, 0.02f);
    pen.moveTo({lean - r.uniform(0.1f, 0.36f), y}).lineTo({lean + r.uniform(0.1f, 0.36f), y + r.uniform(-0.02f, 0.02f)});
    return pen.strokes();
}
TStrokes oneRisingBase(TRandom& r)
{
    const float lean = r.uniform(-0.04f, 0.04f);
    TStrokePen pen = oneWithFlag(r.uniform(0.1f, 0.3f), r.uniform(15, 55), lean);
    // A long base drawn from the left, rising to the right as a quick hand draws it.
    const float left = r.uniform(0.15f, 0.4f), right = r.uniform(0.2f, 0.4f);
    const float y = 1 + r.uniform(0.0f, 0.04f);
    pen.moveTo({lean - left, y}).lineTo({lean + right, y - right * r.uniform(0.05f, 0.35f)});
    return pen.strokes();
}

// ---- 7: the bar, then the stem down to the left.
struct TSeven {
    float width, foot;  // the bar's length; where the stem ends
};
TSeven seven(TRandom& r) { return {r.uniform(0.45f, 0.75f), r.uniform(0.0f, 0.3f)}; }
TStrokes sevenPlain(TRandom& r)
{
    const TSeven s = seven(r);
    TStrokePen pen;
    pen.moveTo({0, r.uniform(-0.03f, 0.03f)}).lineTo({s.width, 0}).lineTo({s.foot, 1});
    return pen.strokes();
}
TStrokes sevenCrossed(TRandom& r)
{
    const TSeven s = seven(r);
    TStrokePen pen;
    pen.moveTo({0, r.uniform(-0.03f, 0.03f)}).lineTo({s.width, 0}).lineTo({s.foot, 1});
    const float y = r.uniform(0.42f, 0.6f), x = s.width + (s.foot - s.width) * y;
    pen.moveTo({x - r.uniform(0.12f, 0.25f), y + r.uniform(-0.03f, 0.03f)}).lineTo({x + r.uniform(0.1f, 0.22f), y});
    return pen.strokes();
}
TStrokes sevenCurved(TRandom& r)
{
    const TSeven s = seven(r);
    TStrokePen pen;  // the stem bends from the bar's end towards the vertical
    pen.moveTo({0, r.uniform(-0.03f, 0.03f)})
        .lineTo({s.width, 0})
        .curveThrough({{s.foot + (s.width - s.foot) * r.uniform(0.25f, 0.45f), 0.5f}, {s.foot + 0.1f, 1}});
    return pen.strokes();
}
TStrokes sevenTick(TRandom& r)
{
    const TSeven s = seven(r);
    TStrokePen pen;
    pen.moveTo({r.uniform(-0.04f, 0.02f), r.uniform(0.1f, 0.22f)}).lineTo({0, 0}).lineTo({s.width, 0}).lineTo({s.foot, 1});
    return pen.strokes();
}

// ---- 4: the left part and the bar, then the stem.
struct TFour {
    float width, bar, stem;  // the bar's length and height; the stem's place
};
TFour four(TRandom& r)
{
    const float width = r.uniform(0.5f, 0.8f);
    return {width, r.uniform(0.55f, 0.72f), width * r.uniform(0.6f, 0.78f)};
}
TStrokes fourOpen(TRandom& r)
{
    const TFour f = four(r);
    TStrokePen pen;
    if (r.uniform(0, 1) < 0.5f)
        pen.moveTo({f.stem * r.uniform(0.3f, 0.7f), 0});  // a slanting first stroke
    else
        pen.moveTo({r.uniform(0.0f, 0.08f), 0});  // an upright one
    pen.lineTo({0, f.bar}).lineTo({f.width, f.bar + r.uniform(-0.03f, 0.03f)});
    pen.moveTo({f.stem, r.uniform(0.0f, 0.3f)}).lineTo({f.stem + r.uniform(-0.05f, 0.03f), 1});
    return pen.strokes();
}
TStrokes fourClosed(TRandom& r)
{
    const TFour f = four(r);
    TStrokePen pen;
    pen.moveTo({f.stem, 0}).lineTo({0, f.bar}).lineTo({f.width, f.bar + r.uniform(-0.03f, 0.03f)});
    pen.moveTo({f.stem, r.uniform(-0.02f, 0.05f)}).lineTo({f.stem + r.uniform(-0.05f, 0.03f), 1});
    return pen.strokes();
}
TStrokes fourShort(TRandom& r)
{
    const TFour f = four(r);
    TStrokePen pen;  // the bar stops before the stem
    pen.moveTo({f.stem * r.uniform(0.2f, 0.6f), 0}).lineTo({0, f.bar}).lineTo({f.stem - r.uniform(0.05f, 0.15f), f.bar});
    pen.moveTo({f.stem, r.uniform(0.0f, 0.25f)}).lineTo({f.stem + r.uniform(-0.05f, 0.03f), 1});
    return pen.strokes();
}

// ---- 9: the head anticlockwise from its right side, then the stem.
struct TNine {
    float rx, ry;
};
TNine nine(TRandom& r) { return {r.uniform(0.2f, 0.34f), r.uniform(0.18f, 0.3f)}; }
TStrokePen nineHead(TRandom& r, const TNine& n)
{
    const float start = r.uniform(-50, 10);
    TStrokePen pen;
    pen.arc({n.rx, n.ry}, n.rx, n.ry, start, -360 + r.uniform(-5, 25));
    return pen;
}
TStrokes nineStraight(TRandom& r)
{
    const TNine n = nine(r);
    TStrokePen pen = nineHead(r, n);
    pen.lineTo({2 * n.rx + r.uniform(-0.08f, 0.04f), 1});
    return pen.strokes();
}
TStrokes nineCurved(TRandom& r)
{
    const TNine n = nine(r);
    TStrokePen pen = nineHead(r, n);
    // The tail curls up under the head or runs on along the foot, as far as the head's left side.
    pen.curveThrough({{2 * n.rx, 0.65f}, {n.rx * r.uniform(0.8f, 1.4f), 0.97f}, {n.rx * r.uniform(-0.3f, 0.5f), r.uniform(0.82f, 1.0f)}});
    return pen.strokes();
}
TStrokes nineFoot(TRandom& r)
{
    const TNine n = nine(r);
    TStrokePen pen = nineHead(r, n);
    // The stem runs down to the foot and turns left along it, as far as the head's left side or past it.
    const float x = 2 * n.rx + r.uniform(-0.06f, 0.04f);
    pen.lineTo({x, r.uniform(0.8f, 0.9f)}).curveThrough({{x - r.uniform(0.04f, 0.1f), 1}, {r.uniform(-0.22f, 0.2f), 1 + r.uniform(-0.06f, 0.02f)}});
    return pen.strokes();
}
TStrokes nineTwoStrokes(TRandom& r)
{
    const TNine n = nine(r);
    const float start = r.uniform(-180, 180), turn = r.uniform(0, 1) < 0.75f ? -1.0f : 1.0f;
    TStrokePen pen;
    pen.arc({n.rx, n.ry}, n.rx, n.ry, start, start + turn * (360 + r.uniform(-10, 20)));
    pen.moveTo({2 * n.rx + r.uniform(-0.03f, 0.03f), n.ry * r.uniform(0.1f, 1.0f)}).lineTo({2 * n.rx + r.uniform(-0.08f, 0.04f), 1});
    return pen.strokes();
}

// ---- 2: the arc over the top, the diagonal, the base.
struct TTwo {
    float width, ry, start;
};
TTwo two(TRandom& r) { return {r.uniform(0.5f, 0.75f), r.uniform(0.2f, 0.3f), r.uniform(-200, -150)}; }
TStrokePen& twoArc(TStrokePen& pen, TRandom& r, const TTwo& t)
{
    return pen.arc({t.width / 2, t.ry}, t.width / 2, t.ry, t.start, r.uniform(5, 45));
}
TStrokes twoPlain(TRandom& r)
{
    const TTwo t = two(r);
    TStrokePen pen;
    twoArc(pen, r, t).lineTo({0, 1}).lineTo({t.width + r.uniform(0.0f, 0.12f), 1 + r.uniform(-0.04f, 0.03f)});
    return pen.strokes();
}
TStrokes twoLoop(TRandom& r)
{
    const TTwo t = two(r);
    const float lr = r.uniform(0.06f, 0.11f);
    const P centre{lr + r.uniform(0.0f, 0.05f), 1 - lr};
    TStrokePen pen;  // the diagonal runs into a small loop, clockwise, before the base
    twoArc(pen, r, t).lineTo({centre.x + lr * 0.7f, centre.y + lr * 0.7f});
    pen.arc(centre, lr, lr, 45, 45 + r.uniform(310, 345)).lineTo({t.width + r.uniform(0.0f, 0.12f), 1 + r.uniform(-0.03f, 0.03f)});
    return pen.strokes();
}
TStrokes twoCurl(TRandom& r)
{
    const TTwo t = two(r);
    const float a = t.start * std::numbers::pi_v<float> / 180;
    const P p{t.width / 2 * (1 + std::cos(a)), t.ry * (1 + std::sin(a))};
    const float c = r.uniform(0.04f, 0.08f);  // the curl's size
    TStrokePen pen;  // a small curl turning up into the arc
    pen.moveTo({p.x + c, p.y + c * 0.3f}).curveThrough({{p.x + c * 0.3f, p.y + c * 1.1f}, {p.x - c * 0.5f, p.y + c * 0.5f}, p});
    twoArc(pen, r, t).lineTo({0, 1}).lineTo({t.width + r.uniform(0.0f, 0.12f), 1 + r.uniform(-0.04f, 0.03f)});
    return pen.strokes();
}

// ---- 3: the lower bowl ends bottom left.
TStrokePen& threeLowerBowl(TStrokePen& pen, TRandom& r, float width, float top)
{
    const float ry = (1 - top) / 2;
    return pen.arc({width / 2, top + ry}, width * r.uniform(0.45f, 0.55f), ry, r.uniform(-130, -100), r.uniform(125, 165));
}
TStrokes threeRound(TRandom& r)
{
    const float width = r.uniform(0.45f, 0.7f), middle = r.uniform(0.4f, 0.52f);
    TStrokePen pen;
    pen.arc({width / 2, middle / 2}, width * r.uniform(0.4f, 0.5f), middle / 2, r.uniform(-190, -140), r.uniform(95, 125));
    threeLowerBowl(pen, r, width, middle);
    return pen.strokes();
}
TStrokes threeFlat(TRandom& r)
{
    const float width = r.uniform(0.45f, 0.7f), middle = r.uniform(0.32f, 0.45f);
    TStrokePen pen;
    pen.moveTo({0, 0}).lineTo({width, r.uniform(-0.03f, 0.03f)}).lineTo({width * r.uniform(0.25f, 0.5f), middle});
    threeLowerBowl(pen, r, width, middle - 0.04f);
    return pen.strokes();
}

// ---- 5: the stem down, the belly round to the bottom left, the flag.
struct TFive {
    float width, neck;  // the flag's length; where the stem meets the belly
};
TFive five(TRandom& r) { return {r.uniform(0.45f, 0.7f), r.uniform(0.36f, 0.5f)}; }
TStrokePen& fiveBody(TStrokePen& pen, TRandom& r, const TFive& f)
{
    const float ry = (1 - f.neck) / 2 + 0.03f;
    pen.lineTo({f.width * r.uniform(0.0f, 0.1f), f.neck});
    return pen.arc({f.width * 0.5f, 1 - ry}, f.width * r.uniform(0.45f, 0.55f), ry, r.uniform(-160, -120), r.uniform(120, 165));
}
TStrokes fiveSeparateFlag(TRandom& r)
{
    const TFive f = five(r);
    TStrokePen pen;
    pen.moveTo({f.width * r.uniform(0.05f, 0.2f), 0});
    fiveBody(pen, r, f);
    pen.moveTo({f.width * r.uniform(0.0f, 0.2f), r.uniform(-0.03f, 0.03f)}).lineTo({f.width, r.uniform(-0.06f, 0.03f)});
    return pen.strokes();
}
TStrokes fiveOneStroke(TRandom& r)
{
    const TFive f = five(r);
    TStrokePen pen;
    pen.moveTo({f.width, r.uniform(-0.04f, 0.03f)}).lineTo({f.width * r.uniform(0.05f, 0.2f), 0});
    fiveBody(pen, r, f);
    return pen.strokes();
}

TStrokes fiveCurvedTop(TRandom& r)
{
    const TFive f = five(r);
    TStrokePen pen;  // like an S: the top curls round into the stem
    pen.moveTo({f.width, r.uniform(0.0f, 0.1f)})
        .curveThrough({{f.width * r.uniform(0.4f, 0.6f), 0}, {f.width * r.uniform(0.05f, 0.2f), f.neck * r.uniform(0.3f, 0.5f)}});
    fiveBody(pen, r, f);
    return pen.strokes();
}
TStrokes fiveLikeAnS(TRandom& r)
{
    const float w = r.uniform(0.45f, 0.75f), waist = r.uniform(0.35f, 0.5f);
    TStrokePen pen;  // one smooth stroke: over the top to the left, across down to the right, round to the bottom left
    pen.moveTo({w * r.uniform(0.8f, 1.0f), r.uniform(0.0f, 0.12f)})
        .curveThrough({{w * r.uniform(0.35f, 0.6f), 0},
                       {w * r.uniform(0.0f, 0.12f), waist * r.uniform(0.35f, 0.6f)},
                       {w * r.uniform(0.45f, 0.65f), waist + r.uniform(0.0f, 0.1f)},
                       {w, r.uniform(0.72f, 0.82f)},
                       {w * r.uniform(0.4f, 0.6f), 1},
                       {w * r.uniform(0.0f, 0.15f), r.uniform(0.82f, 0.95f)}});
    return pen.strokes();
}
TStrokes fiveFloatingFlag(TRandom& r)
{
    const TFive f = five(r);
    TStrokePen pen;  // the stem starts well under the flag, which floats above the body
    pen.moveTo({f.width * r.uniform(0.05f, 0.2f), r.uniform(0.1f, 0.22f)});
    fiveBody(pen, r, f);
    pen.moveTo({f.width * r.uniform(0.05f, 0.3f), r.uniform(-0.02f, 0.04f)}).lineTo({f.width * r.uniform(0.8f, 1.1f), r.uniform(-0.06f, 0.02f)});
    return pen.strokes();
}

// ---- 6: down the left to the loop at the bottom, anticlockwise round it.
struct TSix {
    float width, ry;
};
TSix six(TRandom& r) { return {r.uniform(0.5f, 0.75f), r.uniform(0.2f, 0.32f)}; }
TStrokes sixLoop(TStrokePen& pen, TRandom& r, const TSix& s)
{
    pen.arc({s.width / 2, 1 - s.ry}, s.width / 2, s.ry, 180, r.uniform(-175, -125));
    return pen.strokes();
}
TStrokes sixStraight(TRandom& r)
{
    const TSix s = six(r);
    TStrokePen pen;
    pen.moveTo({s.width * r.uniform(0.45f, 0.8f), 0}).lineTo({0, 1 - s.ry});
    return sixLoop(pen, r, s);
}
TStrokes sixRound(TRandom& r)
{
    const TSix s = six(r);
    TStrokePen pen;
    pen.moveTo({s.width * r.uniform(0.75f, 1.0f), r.uniform(0.02f, 0.14f)})
        .curveThrough({{s.width * r.uniform(0.35f, 0.5f), 0}, {s.width * 0.05f, 0.35f}, {0, 1 - s.ry}});
    return sixLoop(pen, r, s);
}
TStrokes sixHooked(TRandom& r)
{
    const TSix s = six(r);
    TStrokePen pen;  // starts low on the right and curls up and back over the top
    pen.moveTo({s.width * r.uniform(0.65f, 0.95f), r.uniform(0.1f, 0.28f)})
        .curveThrough({{s.width * r.uniform(0.75f, 0.95f), 0.04f}, {s.width * 0.45f, 0}, {s.width * 0.05f, 0.35f}, {0, 1 - s.ry}});
    return sixLoop(pen, r, s);
}

// ---- 8
TStrokes eightTwoLoops(TRandom& r)
{
    const float width = r.uniform(0.45f, 0.7f), upper = r.uniform(0.38f, 0.5f);
    TStrokePen pen;
    for (const auto [top, bottom, narrow] : {std::array{0.0f, upper, r.uniform(0.7f, 0.95f)}, std::array{upper, 1.0f, 1.0f}}) {
        const float start = r.uniform(-180, 180), turn = r.uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
        const float ry = (bottom - top) / 2;
        pen.lift().arc({width / 2, top + ry}, width / 2 * narrow, ry, start, start + turn * (360 + r.uniform(-10, 15)));
    }
    return pen.strokes();
}
TStrokes eightOneStroke(TRandom& r)
{
    const float w = r.uniform(0.45f, 0.7f), m = r.uniform(0.4f, 0.52f), u = r.uniform(0.7f, 0.95f);
    const float c = w / 2, half = w / 2;
    TStrokePen pen;  // from the top right: over the top, across the waist, round the bottom, back up
    pen.moveTo({c + half * u * 0.8f, m * 0.2f})
        .curveThrough({{c, 0},
                       {c - half * u, m * 0.45f},
                       {c, m},
                       {c + half, m + (1 - m) * 0.5f},
                       {c, 1},
                       {c - half, m + (1 - m) * 0.5f},
                       {c, m},
                       {c + half * u, m * 0.45f},
                       {c + half * u * r.uniform(0.5f, 0.9f), m * r.uniform(0.05f, 0.25f)}});
    return pen.strokes();
}

constexpr std::array kModels{
    TStrokeModel{"0 oval", 0, zeroOval},
    TStrokeModel{"0 round", 0, zeroRound},
    TStrokeModel{"0 narrow", 0, zeroNarrow},
    TStrokeModel{"0 slashed", 0, zeroSlashed},
    TStrokeModel{"0 overlapping ends", 0, zeroOverlapping},
    TStrokeModel{"0 left open", 0, zeroOpen},
    TStrokeModel{"1 bare stem", 1, oneStem},
    TStrokeModel{"1 short flag", 1, oneShortFlag},
    TStrokeModel{"1 long steep flag", 1, oneLongFlag},
    TStrokeModel{"1 flag and base", 1, oneFlagAndBase},
    TStrokeModel{"1 rising base", 1, oneRisingBase},
    TStrokeModel{"2 plain", 2, twoPlain},
    TStrokeModel{"2 loop at the bottom", 2, twoLoop},
    TStrokeModel{"2 curl at the start", 2, twoCurl},
    TStrokeModel{"3 round", 3, threeRound},
    TStrokeModel{"3 flat top", 3, threeFlat},
    TStrokeModel{"4 open top", 4, fourOpen},
    TStrokeModel{"4 closed top", 4, fourClosed},
    TStrokeModel{"4 short first stroke", 4, fourShort},
    TStrokeModel{"5 separate flag", 5, fiveSeparateFlag},
    TStrokeModel{"5 one stroke", 5, fiveOneStroke},
    TStrokeModel{"5 curved top", 5, fiveCurvedTop},
    TStrokeModel{"5 floating flag", 5, fiveFloatingFlag},
    TStrokeModel{"5 like an S", 5, fiveLikeAnS},
    TStrokeModel{"6 straight", 6, sixStraight},
    TStrokeModel{"6 round", 6, sixRound},
    TStrokeModel{"6 hooked", 6, sixHooked},
    TStrokeModel{"7 plain", 7, sevenPlain},
    TStrokeModel{"7 crossed", 7, sevenCrossed},
    TStrokeModel{"7 curved stem", 7, sevenCurved},
    TStrokeModel{"7 tick at the start", 7, sevenTick},
    TStrokeModel{"8 two loops", 8, eightTwoLoops},
    TStrokeModel{"8 one stroke", 8, eightOneStroke},
    TStrokeModel{"9 straight stem", 9, nineStraight},
    TStrokeModel{"9 curved tail", 9, nineCurved},
    TStrokeModel{"9 two strokes", 9, nineTwoStrokes},
    TStrokeModel{"9 tail along the foot", 9, nineFoot},
};

}  // namespace

std::span<const TStrokeModel> strokeModels() { return kModels; }

std::span<const TStrokeModel> strokeModels(int32_t digit)
{
    const auto first = std::find_if(kModels.begin(), kModels.end(), [&](const TStrokeModel& m) { return m.digit == digit; });
    const auto last = std::find_if(first, kModels.end(), [&](const TStrokeModel& m) { return m.digit != digit; });
    return {first, last};
}

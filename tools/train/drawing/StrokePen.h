#pragma once
// Pen strokes in a box one unit tall (x to the right, y downwards), written
// as lines, elliptic arcs and smooth curves and kept as closely spaced points,
// so a stroke can later be sampled as a mouse would sample it.
#include <initializer_list>
#include <vector>

#include "CentreLine.h"

using TStroke = std::vector<TPointF>;
using TStrokes = std::vector<TStroke>;

class TStrokePen {
public:
    // Lifts the pen: what follows is a new stroke.
    TStrokePen& lift();
    // Lifts the pen and puts it down at p.
    TStrokePen& moveTo(TPointF p);
    TStrokePen& lineTo(TPointF p);
    // Along the ellipse around centre from one angle to the other, in degrees:
    // 0 points right, 90 down, so growing angles turn clockwise on the screen.
    // Joins the open stroke (straight to the arc's start), or starts the first.
    TStrokePen& arc(TPointF centre, float rx, float ry, float fromDegrees, float toDegrees);
    // A smooth curve from the stroke's last point through the given points.
    TStrokePen& curveThrough(std::initializer_list<TPointF> points);

    const TStrokes& strokes() const { return FStrokes; }

private:
    void add(TPointF p);  // joins p on, with points in between where the step is long

    TStrokes FStrokes;
};

// A stroke's ends pulled out along their direction (overshoot) or cut back
// (a gap), by the given lengths; a negative length cuts.
TStroke extended(const TStroke& stroke, float atStart, float atEnd);

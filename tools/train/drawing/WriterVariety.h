#pragma once
// A real writer's digit varied as other writers would write it, for
// training: its parts in other proportions (a larger or smaller loop, a
// higher or lower waist), its loops closed or left open a little more,
// strokes that nearly meet joined into one, and a stroke now and then
// written as two.
#include "Random.h"
#include "StrokePen.h"

struct TWriterVariety {
    float proportions = 0.3f;  // largest shift of the middle, as a share of the box
    float closure = 0.05f;     // largest change to each stroke end, as a share of the box
    float joinGap = 0.1f;      // strokes whose ends are nearer are joined half the time
    float splitShare = 0.15f;  // of the strokes written as two
};

// The strokes in a box one unit tall (or wide, for the few wider than tall),
// varied by the ranges given; all choices from the generator.
TStrokes withWriterVariety(TStrokes strokes, TRandom& random, const TWriterVariety& variety = {});

#pragma once
// Digits drawn from the stroke models as a mouse draws them: the hand's size,
// place, slant and wobble, strokes that overshoot or stop short, and the
// mouse's samples a few to 15 pixels apart joined by the window's pen.
#include <cstdint>
#include <vector>

#include "DigitDrawing.h"
#include "Random.h"
#include "DrawingRun.h"
#include "StrokePen.h"

// The strokes as a hand draws them, in units of a box one unit tall: each
// stroke's ends overshoot or stop short, and the later ones land a little off
// where they belong.
TStrokes withHandErrors(const TStrokes& strokes, TRandom& random);

// Wipes the area as the window does, fits the strokes in at the style's size
// and place and draws them on the ink bitmap as a mouse samples them; returns
// the ink's height in pixels. The seed decides the mouse's sampling.
int32_t drawStrokes(TDrawingArea& area, const TStrokes& strokes, const TDrawStyle& style, uint64_t seed);

struct TStrokeModel;

// One drawing of the model, its shape, the hand and the mouse all from the
// seed, at the sizes of mouseStyle or, for training, trainingMouseStyle;
// returns the ink's height in pixels.
int32_t drawModel(TDrawingArea& area, const TStrokeModel& model, uint64_t seed, bool training = false);

struct TStyleSample {
    TDrawing drawing;
    int32_t model = 0;   // index into strokeModels()
    int32_t height = 0;  // of the ink, in pixels
};

// count drawings, digit i % 10 for the i-th, the digit's models in turn, at
// the training sizes when asked; each depends only on the seed and its
// number, whatever the threads do.
std::vector<TStyleSample> renderStyleSamples(std::size_t count, uint64_t seed, bool training = false,
                                             const TDrawingRun& run = {});

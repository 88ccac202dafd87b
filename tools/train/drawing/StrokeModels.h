#pragma once
// How people draw each digit with a mouse: stroke models for the handwriting
// styles taught in Europe, Japan and elsewhere, each a few pen strokes in a
// box one unit tall whose proportions vary from drawing to drawing.
#include <cstdint>
#include <span>

#include "Random.h"
#include "StrokePen.h"

struct TStrokeModel {
    const char* name;  // "1 long steep flag"
    int32_t digit;
    TStrokes (*draw)(TRandom& random);
};

// Every model, grouped by digit, 0 first.
std::span<const TStrokeModel> strokeModels();
// The models of one digit, in the same order.
std::span<const TStrokeModel> strokeModels(int32_t digit);

#pragma once
// Real pen strokes drawn as a user draws in the window: fitted, keeping their
// aspect, at the sizes people draw, placed anywhere, sampled as a mouse
// delivers points and joined with the window's pen, then read as the window
// reads (inkInputs).
#include <cstdint>
#include <span>
#include <vector>

#include "DigitDrawing.h"
#include "RealStrokes.h"
#include "DrawingRun.h"

struct TRealSample {
    TDrawing drawing;
    int32_t digit = 0;   // index into the digits drawn
    int32_t height = 0;  // of the ink, in pixels
};

// One drawing of the digit, all its choices from the seed. Varied, for
// training: as other writers would write it (WriterVariety.h), then at the
// stroke models' sizes (realStyle) with the hand's slant, turn, width, wobble
// and stroke ends changed; otherwise only size (100 to 420 pixels) and place,
// for measuring. Returns the ink's height in pixels.
int32_t drawRealDigit(TDrawingArea& area, const TRealDigit& digit, bool varied, uint64_t seed);

// The digit as written, at the style's size and place; the seed decides the mouse's sampling.
int32_t drawRealDigitInStyle(TDrawingArea& area, const TRealDigit& digit, const TDrawStyle& style, uint64_t seed);

// `copies` drawings of each digit, each digit's together, on all cores; each
// depends only on the seed and its number. A drawing that left no ink is
// left out.
std::vector<TRealSample> renderRealSamples(std::span<const TRealDigit> digits, int32_t copies, bool varied, uint64_t seed,
                                           const TDrawingRun& run = {});

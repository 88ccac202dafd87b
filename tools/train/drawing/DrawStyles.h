#pragma once
// How the digits are drawn for training and for measuring: sizes and places
// people use in the 420 x 420 area, and for training also the hand's slant,
// turn, width and wobble.
#include <cstdint>

#include "DigitDrawing.h"

// Size 120 to 400 pixels tall, anywhere in the area; nothing else changed.
TDrawStyle plainStyle(uint64_t seed);
// For the MNIST training digits: the plain sizes with the hand's slant, turn,
// width and wobble. (Smaller and narrower MNIST drawings read the MNIST test
// digits worse; the style drawings bring those.)
TDrawStyle variedStyle(uint64_t seed);
// For the stroke models: 60 pixels tall to the whole area, narrow to wide,
// slanted up to about 20 degrees either way.
TDrawStyle mouseStyle(uint64_t seed);
// For the stroke models in training: as mouseStyle, but half of them 90 to
// 190 pixels tall, where the pen makes a digit bold.
TDrawStyle trainingMouseStyle(uint64_t seed);
// For real pen strokes in training: the stroke models' sizes, and less slant
// and width change, as real writers already bring their own.
TDrawStyle realStyle(uint64_t seed);
// For measuring on real pen strokes: 100 to 420 pixels tall, anywhere in the
// area; nothing else changed.
TDrawStyle measuringStyle(uint64_t seed);

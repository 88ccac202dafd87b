#pragma once
// How the digits are drawn for training and for measuring: sizes and places
// people use in the 420 x 420 area, and for training also the hand's slant,
// turn, width and wobble.
#include <cstdint>

#include "DigitDrawing.h"

// Size 120 to 400 pixels tall, anywhere in the area; nothing else changed.
TDrawStyle plainStyle(uint64_t seed);
// The plain style with the hand's variations added.
TDrawStyle variedStyle(uint64_t seed);

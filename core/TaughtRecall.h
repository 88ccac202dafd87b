#pragma once
// A person's own drawings, remembered beside the adapted network: a digit
// taught with a drawing near the one read scores higher, the nearer the more.
// Adapting carries a lesson only gently to the person's next drawings, while
// a hand's next 7 often lies nearest its own 7s.
#include <span>

#include "Drawing.h"

// Drawings further apart than this are not near: the root of their inputs'
// summed squared differences. Wider teaches a person more and costs everyone
// else more, where a lesson lies near other people's other digits: 0.5
// against 0.4 cut a person's errors a few points more for two hundredths of
// a point of the others'.
inline constexpr float kRecallRadius = 0.5f;
// The share of the way to 1 that the very drawing taught lifts its digit's score.
inline constexpr float kRecallLift = 0.9f;

// How far apart two drawings' inputs lie, squared: their differences squared
// and summed in input order, so every caller gets the same bits.
float squaredDistance(const TInputs& a, const TInputs& b);

// How far each digit's nearest taught drawing lies from the inputs; infinity
// for a digit nothing was taught as.
using TNearestTaught = std::array<float, kOutputCount>;
TNearestTaught nearestTaught(std::span<const TDrawing> taught, const TInputs& inputs);

// Lifts each digit's score by its nearest taught drawing within kRecallRadius:
// toward 1 by kRecallLift times (1 - distance / kRecallRadius), so a score
// between 0 and 1 stays there. No taught drawing near, no change.
void recallTaught(const TNearestTaught& nearest, std::span<float> outputs);

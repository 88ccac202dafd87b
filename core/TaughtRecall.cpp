/*
 * Finds how far the inputs lie from the closest taught drawing of each digit, then raises the
 * scores in place from those distances.
 */
#include "TaughtRecall.h"

#include <algorithm>
#include <cmath>
#include <limits>

float squaredDistance(const TInputs& a, const TInputs& b)
{
    float sum = 0.0f;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const float difference = a[i] - b[i];
        sum += difference * difference;
    }
    return sum;
}

TNearestTaught nearestTaught(std::span<const TDrawing> taught, const TInputs& inputs)
{
    TNearestTaught nearest;
    nearest.fill(std::numeric_limits<float>::infinity());
    for (const TDrawing& d : taught) {
        // sqrt is exact to the last bit everywhere, so the page reads as the desktop does.
        float& best = nearest.at(std::size_t(d.digit));
        best = std::min(best, std::sqrt(squaredDistance(d.inputs, inputs)));
    }
    return nearest;
}

void recallTaught(const TNearestTaught& nearest, std::span<float> outputs)
{
    for (std::size_t digit = 0; digit < kOutputCount && digit < outputs.size(); ++digit) {
        // Skips untaught digits too: their infinite distance would otherwise make the lift minus
        // infinity.
        if (nearest[digit] >= kRecallRadius) continue;
        const float lift = kRecallLift * (1.0f - nearest[digit] / kRecallRadius);
        // At distance 0.25 the lift is 0.9 * (1 - 0.5) = 0.45, so a score of 0.2 becomes 0.2 +
        // 0.45 * 0.8 = 0.56.
        outputs[digit] += lift * (1.0f - outputs[digit]);
    }
}

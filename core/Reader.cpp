#include "Reader.h"

#include <algorithm>
#include <vector>

#include "TaughtRecall.h"
#include "ZyxFann.h"

float adaptedShare(float distance)
{
    if (distance <= kAdaptedNear) return 1.0f;
    if (distance >= kAdaptedFar) return 0.0f;
    return (kAdaptedFar - distance) / (kAdaptedFar - kAdaptedNear);
}

void TReader::read(const TInputs& inputs, std::span<float> outputs) const
{
    // Each taught drawing's distance is worked out once, for the share and for the recall.
    const TNearestTaught nearest = nearestTaught(FTaught, inputs);
    const float share = adaptedShare(*std::min_element(nearest.begin(), nearest.end()));
    // Only the networks that count are run; a share of 1 or 0 gives that network's own bits.
    (share > 0.0f ? FAdapted : FLoaded).Run(inputs, outputs);
    if (share > 0.0f && share < 1.0f) {
        std::vector<float> own(outputs.size());
        FLoaded.Run(inputs, own);
        for (std::size_t i = 0; i < outputs.size(); ++i) outputs[i] = own[i] + share * (outputs[i] - own[i]);
    }
    recallTaught(nearest, outputs);
}
